#pragma once

#include <windows.h>

#include "ui/rect_math.h"

namespace prm::ui {

// GetDpiForWindow when it answers; else the screen's LOGPIXELSX; 96 when that is 0 too.
[[nodiscard]] UINT DpiForWindow(HWND window);
// The effective DPI of the monitor nearest to the point; 96 when the query fails.
[[nodiscard]] UINT DpiForPoint(POINT point);

// A size given for 96 DPI, at `dpi`.
[[nodiscard]] inline int Scale(int value, UINT dpi) {
    return ::MulDiv(value, static_cast<int>(dpi), 96);
}

// The outer size of a window whose client area is the given size (already scaled to `dpi`).
[[nodiscard]] SIZE WindowSizeForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, UINT dpi);

// WM_DPICHANGED's suggested rectangle applied without activating or reordering the window.
void MoveToSuggestedRect(HWND window, const RECT& suggested);

// Inside the work area of the rectangle's monitor (or, when it is on none, of the monitor at the cursor).
[[nodiscard]] RECT ClampToWorkArea(const RECT& rect);
// Centred on the owner when it is given and visible, else in the work area at the cursor; then clamped.
[[nodiscard]] RECT CenterRect(int width, int height, HWND owner);

[[nodiscard]] inline Rect ToRect(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}
[[nodiscard]] inline RECT ToRECT(const Rect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

}  // namespace prm::ui
