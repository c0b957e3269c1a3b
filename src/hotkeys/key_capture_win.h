#pragma once

#include <windows.h>

namespace prm::hotkeys {

// The press-a-key capture for a window (its protocol: WM_APP_CAPTURE_KEY with wParam vk and lParam mods; vk 0
// means another window took the capture over). UI thread only.
[[nodiscard]] bool BeginKeyCapture(HWND target);
void FinishKeyCapture();

// A capturing window's side: the capture with its 15 s limit, kept as the window's timer kCaptureTimerId (the
// window cancels when it fires), and both taken down together.
inline constexpr UINT_PTR kCaptureTimerId = 0x4B43;
[[nodiscard]] bool BeginWindowCapture(HWND window);
void EndWindowCapture(HWND window);
void StopKeyCaptureHook();

}  // namespace prm::hotkeys
