#include "palette/palette_layout.h"

#include <algorithm>
#include <cstdint>

namespace prm::palette {

int ScaleForDpi(int value, unsigned dpi) {
    const int64_t product = static_cast<int64_t>(value) * static_cast<int64_t>(dpi);
    const int64_t rounded = product >= 0 ? (product + 48) / 96 : (product - 48) / 96;
    return static_cast<int>(rounded);
}

int LastUsedIndex(const std::vector<PaletteItem>& items) {
    for (size_t i = items.size(); i > 0; --i) {
        if (items[i - 1].present) {
            return static_cast<int>(i - 1);
        }
    }
    return -1;
}

ItemLayoutInput LayoutInputFor(const PaletteCategory& category, unsigned dpi) {
    return {category.listView, static_cast<int>(category.items.size()), LastUsedIndex(category.items), dpi};
}

ItemLayout LayoutItems(const ItemLayoutInput& input, int width, bool roomy) {
    ItemLayout layout;
    int shown = 0;
    if (input.listView) {
        layout.columns = 1;
        layout.cellWidth = std::max(1, width);
        layout.rowHeight = ScaleForDpi(30, input.dpi);
        shown = roomy ? std::max(input.cellCount, input.lastUsed + 4) : input.lastUsed + 2;
    } else {
        layout.columns = kGridColumns;
        layout.cellWidth = std::max(1, width / kGridColumns);
        layout.rowHeight = std::clamp(layout.cellWidth, ScaleForDpi(28, input.dpi), ScaleForDpi(44, input.dpi));
        shown = roomy ? std::max(input.cellCount, input.lastUsed + 9) : input.lastUsed + 2;
    }
    layout.rowHeight = std::max(1, layout.rowHeight);
    const int rows = (std::max(0, shown) + layout.columns - 1) / layout.columns;
    layout.shownCells = rows * layout.columns;
    layout.contentHeight = layout.rowHeight * rows;
    return layout;
}

ItemLayout ChooseItemLayout(const ItemLayoutInput& input, int width, int height, int scrollBarWidth) {
    ItemLayout layout = LayoutItems(input, width, true);
    if (layout.contentHeight <= height) {
        return layout;
    }
    layout = LayoutItems(input, width, false);
    if (layout.contentHeight <= height) {
        return layout;
    }
    const int narrower = std::max(1, width - scrollBarWidth);
    layout = LayoutItems(input, narrower, false);
    if (layout.contentHeight <= height) {
        return layout;
    }
    layout = LayoutItems(input, narrower, true);
    layout.needsScrollbar = true;
    return layout;
}

int MaxScrollOffset(const ItemLayout& layout, int clientHeight) {
    return layout.needsScrollbar ? std::max(0, layout.contentHeight - clientHeight) : 0;
}

int ClampScrollOffset(int offset, const ItemLayout& layout, int clientHeight) {
    return std::clamp(offset, 0, MaxScrollOffset(layout, clientHeight));
}

int WheelScrollOffset(int offset, int delta, const ItemLayout& layout, int clientHeight) {
    const int64_t moved = static_cast<int64_t>(delta) * layout.rowHeight * 3 / 120;
    const int64_t wanted = static_cast<int64_t>(offset) - moved;
    const int64_t limited = std::clamp<int64_t>(wanted, 0, MaxScrollOffset(layout, clientHeight));
    return static_cast<int>(limited);
}

int HitTestCell(const ItemLayout& layout, int x, int y, int scrollOffset) {
    if (x < 0 || y < 0 || x >= layout.columns * (layout.cellWidth + 1)) {
        return -1;
    }
    const int column = std::min(layout.columns - 1, x / std::max(1, layout.cellWidth));
    const int64_t row = (static_cast<int64_t>(y) + scrollOffset) / std::max(1, layout.rowHeight);
    const int64_t index = layout.columns * row + column;
    return index < layout.shownCells ? static_cast<int>(index) : -1;
}

PaletteControlLayout LayoutPaletteControls(int clientWidth, int clientHeight, unsigned dpi) {
    const auto s = [dpi](int value) { return ScaleForDpi(value, dpi); };
    const int W = clientWidth;
    const int H = clientHeight;
    const int m = s(8);
    const int w = W - 2 * m;
    PaletteControlLayout out;
    out.topmostButton = {W - s(104) - m, m, s(104), s(28)};
    const int tabWidth = (w - s(4)) / 2;
    for (int i = 0; i < static_cast<int>(kFixedCategoryCount); ++i) {
        out.tabs[i] = {m + (i % 2) * (tabWidth + s(4)), m + s(36) + (i / 2) * (s(28) + s(4)), tabWidth, s(28)};
    }
    const int tabRows = (static_cast<int>(kFixedCategoryCount) + 1) / 2;
    const int y0 = m + s(36) + s(6) + tabRows * (s(4) + s(28));
    const int y1 = y0 + s(4) + s(60) + s(24);
    out.composition = {m, y0, w - s(64) - s(6), s(60)};
    out.copyButton = {W - s(64) - m, y0, s(64), s(30)};
    out.clearButton = {W - s(64) - m, y0 + s(32), s(64), s(28)};
    out.status = {m, y0 + s(4) + s(60), w, s(20)};
    out.categoryName = {m, y1, w, s(22)};
    out.itemView = {m, y1 + s(24), w, std::max(s(40), H - y1 - s(24) - m)};
    return out;
}

}  // namespace prm::palette
