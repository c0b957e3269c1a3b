#pragma once

#include <windows.h>

#include "palette/palette_layout.h"
#include "ui/window_base_win.h"

namespace prm::palette {

class PaletteWindow;

// The cells of the selected category, as a grid or a list, with hover, press and a short flash after a click.
// A member of its PaletteWindow, which ends it.
class ItemView : public ui::WindowBase {
public:
    explicit ItemView(PaletteWindow& owner) : owner_(owner) {}

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Lays the current category out for the view's present size and DPI, clamps the scroll offset and repaints.
    void Relayout();
    void ResetScroll() { scrollOffset = 0; }
    // The cell drawn highlighted for a moment after a click.
    void Flash(int index);

    [[nodiscard]] const ItemLayout& Layout() const { return layout_; }

    int scrollOffset = 0;
    int hoverIndex = -1;
    int pressIndex = -1;
    int pressButton = -1;  // 0 left, 1 middle
    int flashIndex = -1;
    bool trackingLeave = false;

private:
    void Paint(HDC target);
    void PaintCell(HDC dc, int index, const RECT& cell, unsigned dpi);
    void UpdateScrollBar();
    void ScrollTo(int offset);
    void OnScroll(WPARAM wParam);
    void OnMouseMove(LPARAM lParam);
    void OnButtonDown(int button, LPARAM lParam);
    void OnButtonUp(int button, LPARAM lParam);
    [[nodiscard]] int HitTest(LPARAM lParam) const;
    [[nodiscard]] int ClientHeight() const;
    [[nodiscard]] unsigned Dpi() const;

    PaletteWindow& owner_;
    ItemLayout layout_;
};

}  // namespace prm::palette
