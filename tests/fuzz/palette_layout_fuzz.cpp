#include <cstddef>
#include <cstdint>
#include <cstring>

#include "palette/palette_layout.h"

using namespace prm::palette;

namespace {

// Reads the fuzzer's bytes as little numbers; missing bytes read as zero.
class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    int Next(int bytes) {
        uint32_t value = 0;
        for (int i = 0; i < bytes; ++i) {
            value |= static_cast<uint32_t>(at_ < size_ ? data_[at_++] : 0) << (8 * i);
        }
        return static_cast<int>(value);
    }
    int16_t Next16() { return static_cast<int16_t>(Next(2)); }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

void Check(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

}  // namespace

// The layout ladder, scrolling and hit testing for any category shape, DPI, size and mouse position (client
// coordinates come as 16-bit values): the ladder's promises hold and nothing overflows.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in(data, size);
    ItemLayoutInput input;
    input.listView = (in.Next(1) & 1) != 0;
    input.cellCount = in.Next(3) % 100001;
    input.lastUsed = input.cellCount == 0 ? -1 : in.Next(3) % (input.cellCount + 1) - 1;
    input.dpi = 48 + static_cast<unsigned>(in.Next(2)) % 913;
    const int width = in.Next(2) & 0x7FFF;
    const int height = in.Next(2) & 0x7FFF;
    const int scrollBar = 1 + in.Next(1);

    const ItemLayout layout = ChooseItemLayout(input, width, height, scrollBar);
    Check(layout.columns == 1 || layout.columns == kGridColumns);
    Check(layout.cellWidth >= 1 && layout.rowHeight >= 1);
    Check(layout.shownCells % layout.columns == 0);
    Check(layout.shownCells >= input.lastUsed + 2);
    Check(layout.contentHeight == layout.rowHeight * (layout.shownCells / layout.columns));
    Check(layout.needsScrollbar || layout.contentHeight <= height);

    const int clientHeight = in.Next16();
    const int offset = ClampScrollOffset(in.Next(4), layout, clientHeight);
    Check(offset >= 0 && offset <= MaxScrollOffset(layout, clientHeight));
    const int wheeled = WheelScrollOffset(offset, in.Next16(), layout, clientHeight);
    Check(wheeled >= 0 && wheeled <= MaxScrollOffset(layout, clientHeight));

    const int x = in.Next16();
    const int y = in.Next16();
    const int hit = HitTestCell(layout, x, y, offset);
    Check(hit >= -1 && hit < layout.shownCells);
    if (layout.shownCells > 0) {
        // The middle of a cell hits that cell.
        const int cell = in.Next(3) % layout.shownCells;
        const int column = cell % layout.columns;
        const int64_t top = static_cast<int64_t>(cell / layout.columns) * layout.rowHeight - offset;
        const int64_t middleY = top + layout.rowHeight / 2;
        if (middleY >= 0 && middleY <= INT16_MAX) {
            Check(HitTestCell(layout, column * layout.cellWidth + layout.cellWidth / 2, static_cast<int>(middleY),
                              offset) == cell);
        }
    }

    (void)LayoutPaletteControls(in.Next16(), in.Next16(), input.dpi);
    return 0;
}
