#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "mini/title_mark.h"
#include "ui/window_base_win.h"

namespace prm::mini {

struct TopmostRecord;

// The small red "+" over a topmost window's title: a layered, click-through, never-activated popup that the
// owning record creates, moves and destroys.
class Mark final : public ui::WindowBase {
public:
    explicit Mark(TopmostRecord* owner) : record(owner) {}
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    TopmostRecord* record;
};

// The visible frame (without the invisible resize borders when the compositor reports them), else the window
// rectangle.
[[nodiscard]] RECT VisibleFrame(HWND window);
// The DPI of the monitor under the window's title.
[[nodiscard]] int TitleDpi(HWND window);
[[nodiscard]] ui::Rect TitleStripOf(HWND window);
// The screen's pixels in a rectangle, row by row as 0x00RRGGBB; empty when the copy fails.
[[nodiscard]] std::vector<uint32_t> ScreenPixels(const ui::Rect& rect);
// "+" in the bold caption font and " " in the regular one, at dpi.
[[nodiscard]] MarkMetrics MeasureMark(int dpi);

// Draws the placement over `window` at its current frame position (the mark keeps its place relative to the
// frame's top-left corner).
void DrawMark(HWND overlay, HWND window, const MarkPlacement& placement);

}  // namespace prm::mini
