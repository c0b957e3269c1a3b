#pragma once

#include <windows.h>

namespace prm::hotkeys {

// The press-a-key capture for a window (its protocol: WM_APP_CAPTURE_KEY with wParam vk and lParam mods; vk 0
// means another window took the capture over). UI thread only.
[[nodiscard]] bool BeginKeyCapture(HWND target);
void FinishKeyCapture();
void StopKeyCaptureHook();

}  // namespace prm::hotkeys
