#pragma once

namespace prm::ui {

// A screen rectangle in the same shape as Win32's RECT (right and bottom exclusive), kept free of <windows.h> so
// the placement arithmetic is tested natively.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    [[nodiscard]] int Width() const { return right - left; }
    [[nodiscard]] int Height() const { return bottom - top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Keeps `rect` inside `work`: the size is first reduced to the work area's, then the rectangle is shifted in.
[[nodiscard]] Rect ClampRect(const Rect& rect, const Rect& work);

// A rectangle of the given size centred on `around` (not clamped).
[[nodiscard]] Rect CenteredRect(int width, int height, const Rect& around);

}  // namespace prm::ui
