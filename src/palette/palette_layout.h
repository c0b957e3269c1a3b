#pragma once

#include <vector>

#include "palette/palette_model.h"

namespace prm::palette {

// A size given for 96 DPI, at `dpi`, rounded as MulDiv rounds (half away from zero).
[[nodiscard]] int ScaleForDpi(int value, unsigned dpi);

// What the item view lays out: the selected category's shape and the DPI.
struct ItemLayoutInput {
    bool listView = false;
    int cellCount = 0;  // cells of the category, blank ones included
    int lastUsed = -1;  // index of its last present item, -1 for none
    unsigned dpi = 96;
};

struct ItemLayout {
    int columns = 1;
    int cellWidth = 1;
    int rowHeight = 1;
    int shownCells = 0;  // always a whole number of rows
    int contentHeight = 0;
    bool needsScrollbar = false;

    bool operator==(const ItemLayout&) const = default;
};

inline constexpr int kGridColumns = 8;

[[nodiscard]] int LastUsedIndex(const std::vector<PaletteItem>& items);
[[nodiscard]] ItemLayoutInput LayoutInputFor(const PaletteCategory& category, unsigned dpi);

// One variant at one width: roomy leaves a whole free row (grid) or three free lines (list) after the last item,
// tight only one free cell.
[[nodiscard]] ItemLayout LayoutItems(const ItemLayoutInput& input, int width, bool roomy);

// Picks the first variant whose content fits the view's outer height: roomy, tight, tight beside a scroll bar of
// `scrollBarWidth`, and finally roomy beside the scroll bar with scrolling on. So adding is always possible.
[[nodiscard]] ItemLayout ChooseItemLayout(const ItemLayoutInput& input, int width, int height, int scrollBarWidth);

// The largest scroll offset for a client area of `clientHeight`, and an offset clamped to 0..that.
[[nodiscard]] int MaxScrollOffset(const ItemLayout& layout, int clientHeight);
[[nodiscard]] int ClampScrollOffset(int offset, const ItemLayout& layout, int clientHeight);
// The offset after a wheel turn of `delta` (a notch is 120 and moves three rows; positive scrolls up).
[[nodiscard]] int WheelScrollOffset(int offset, int delta, const ItemLayout& layout, int clientHeight);

// The cell under a client point, or -1.
[[nodiscard]] int HitTestCell(const ItemLayout& layout, int x, int y, int scrollOffset);

// Positions of the palette window's controls for a client size, at `dpi`.
struct ControlRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const ControlRect&) const = default;
};

struct PaletteControlLayout {
    ControlRect topmostButton;
    ControlRect tabs[kFixedCategoryCount];
    ControlRect composition;
    ControlRect copyButton;
    ControlRect clearButton;
    ControlRect status;
    ControlRect categoryName;
    ControlRect itemView;
};

[[nodiscard]] PaletteControlLayout LayoutPaletteControls(int clientWidth, int clientHeight, unsigned dpi);

}  // namespace prm::palette
