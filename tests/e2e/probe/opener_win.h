#pragma once

// minimal-opener TIMEOUT_MS: a stand-in program whose hidden window "PrmProbe.Opener" answers WM_APP + 2 as
// Paromin.Main answers the open command: wParam 0 opens a minimal window (a caption and one static text, title
// "minimal"), wParam 1 the palette's controls built plainly in one WM_CREATE (title "plain"), both from the common
// controls 6 as the program's windows are. It prints "ready" and runs until TIMEOUT_MS pass.
int MinimalOpener(wchar_t** argv);

// Makes the rest of this process create its controls from the common controls 6, as the program's manifest does for
// it (the probe's resource 2 names them); false when that failed. Under Wine's default theme those controls are
// drawn themed and cost more to make and paint than the system's own classes, which a yardstick window without them
// would get: its ratio would then weigh Wine's theme instead of the program's own code. With the environment
// variable PRM_BENCH_SYSTEM_CONTROLS set it does nothing, for a comparison with the system's controls.
bool UseCommonControls6();
