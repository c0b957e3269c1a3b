#pragma once

// minimal-opener TIMEOUT_MS: a stand-in program whose hidden window "PrmProbe.Opener" answers WM_APP + 2 as
// Paromin.Main answers the open command: wParam 0 opens a minimal window (a caption and one static text, title
// "minimal"), wParam 1 the palette's controls built plainly in one WM_CREATE (title "plain"). It prints "ready" and
// runs until TIMEOUT_MS pass.
int MinimalOpener(wchar_t** argv);
