#include "palette/palette_layout.h"

#include <gtest/gtest.h>

#include "palette/palette_defaults.h"

namespace prm::palette {
namespace {

// The "symbol" defaults: 53 items, the last one at index 52, in a grid 304 wide (a 320-wide window at 96 DPI).
constexpr ItemLayoutInput kSymbols{false, 53, 52, 96};
constexpr int kScrollBar = 17;

TEST(PaletteLayoutTest, LadderPicksRoomyThenTightThenNarrowerThenScrolling) {
    struct Row {
        const char* name;
        ItemLayoutInput input;
        int width;
        int height;
        ItemLayout expected;
    };
    const Row rows[] = {
        // A whole free row after the last item when the window is tall enough: 61 cells round up to 8 rows.
        {"grid roomy", kSymbols, 304, 400, {8, 38, 38, 64, 304, false}},
        {"grid roomy exactly fits", kSymbols, 304, 304, {8, 38, 38, 64, 304, false}},
        // One free cell only: 54 cells round up to 7 rows.
        {"grid tight", kSymbols, 304, 303, {8, 38, 38, 56, 266, false}},
        // Beside the scroll bar the cells shrink to 35 and 7 rows fit.
        {"grid tight narrower", kSymbols, 304, 250, {8, 35, 35, 56, 245, false}},
        {"grid scrolls", kSymbols, 304, 200, {8, 35, 35, 64, 280, true}},
        // Rows never get shorter than 28 or taller than 44 (at 96 DPI), whatever the width.
        {"grid narrow rows clamp to 28", {false, 8, 7, 96}, 80, 1000, {8, 10, 28, 16, 56, false}},
        {"grid wide rows clamp to 44", {false, 8, 7, 96}, 800, 1000, {8, 100, 44, 16, 88, false}},
        {"grid rows scale with DPI", {false, 8, 7, 144}, 120, 1000, {8, 15, 42, 16, 84, false}},
        // An empty category still offers a row (roomy) or a cell (tight) to add into.
        {"grid empty", {false, 0, -1, 96}, 304, 400, {8, 38, 38, 8, 38, false}},
        // Three free lines after the last item in a list, one when tight.
        {"list roomy", {true, 10, -1, 96}, 304, 300, {1, 304, 30, 10, 300, false}},
        {"list roomy extends past cells", {true, 10, 8, 96}, 304, 360, {1, 304, 30, 12, 360, false}},
        {"list tight", {true, 10, 8, 96}, 304, 330, {1, 304, 30, 10, 300, false}},
        {"list at 144 DPI", {true, 2, 1, 144}, 300, 1000, {1, 300, 45, 5, 225, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ItemLayout layout = ChooseItemLayout(row.input, row.width, row.height, kScrollBar);
        EXPECT_EQ(layout.columns, row.expected.columns);
        EXPECT_EQ(layout.cellWidth, row.expected.cellWidth);
        EXPECT_EQ(layout.rowHeight, row.expected.rowHeight);
        EXPECT_EQ(layout.shownCells, row.expected.shownCells);
        EXPECT_EQ(layout.contentHeight, row.expected.contentHeight);
        EXPECT_EQ(layout.needsScrollbar, row.expected.needsScrollbar);
    }
}

TEST(PaletteLayoutTest, DefaultCategoriesLayOutFromTheirCells) {
    const PaletteData palette = MakeDefaultPalette();
    const ItemLayoutInput symbols = LayoutInputFor(palette.categories[0], 96);
    EXPECT_FALSE(symbols.listView);
    EXPECT_EQ(symbols.cellCount, 53);
    EXPECT_EQ(symbols.lastUsed, 52);
    const ItemLayoutInput personal = LayoutInputFor(palette.categories[5], 120);
    EXPECT_TRUE(personal.listView);
    EXPECT_EQ(personal.cellCount, 10);
    EXPECT_EQ(personal.lastUsed, -1);
    EXPECT_EQ(personal.dpi, 120u);
    // Trailing blank cells do not count as used.
    const PaletteCategory paren = palette.categories[3];
    EXPECT_EQ(LastUsedIndex(paren.items), 25);
}

TEST(PaletteLayoutTest, HitTestFindsTheCellUnderThePoint) {
    const ItemLayout grid = ChooseItemLayout(kSymbols, 304, 400, kScrollBar);  // 38 × 38, 64 cells
    const ItemLayout list = ChooseItemLayout({true, 10, -1, 96}, 304, 300, kScrollBar);
    struct Row {
        const char* name;
        const ItemLayout& layout;
        int x;
        int y;
        int scroll;
        int expected;
    };
    const Row rows[] = {
        {"first cell", grid, 0, 0, 0, 0},
        {"last column", grid, 303, 0, 0, 7},
        {"right of the cells still the last column", grid, 310, 0, 0, 7},
        {"past the columns' reach", grid, 312, 0, 0, -1},
        {"second row", grid, 0, 38, 0, 8},
        {"scrolled by a row", grid, 0, 0, 38, 8},
        {"last shown cell", grid, 300, 8 * 38 - 1, 0, 63},
        {"below the shown cells", grid, 0, 8 * 38, 0, -1},
        {"left of the view", grid, -1, 0, 0, -1},
        {"above the view", grid, 0, -1, 0, -1},
        {"list line", list, 200, 95, 0, 3},
        {"list past the lines", list, 200, 300, 0, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(HitTestCell(row.layout, row.x, row.y, row.scroll), row.expected);
    }
}

TEST(PaletteLayoutTest, ScrollOffsetStaysWithinTheContent) {
    const ItemLayout scrolling = ChooseItemLayout(kSymbols, 304, 200, kScrollBar);  // 280 high, scrolls
    ASSERT_TRUE(scrolling.needsScrollbar);
    EXPECT_EQ(MaxScrollOffset(scrolling, 196), 84);
    EXPECT_EQ(ClampScrollOffset(-5, scrolling, 196), 0);
    EXPECT_EQ(ClampScrollOffset(50, scrolling, 196), 50);
    EXPECT_EQ(ClampScrollOffset(500, scrolling, 196), 84);
    // A notch down moves three rows, clamped at the end; a notch up comes back to the top.
    EXPECT_EQ(WheelScrollOffset(0, -120, scrolling, 196), 84);
    EXPECT_EQ(WheelScrollOffset(84, 120, scrolling, 196), 0);
    EXPECT_EQ(WheelScrollOffset(0, -40, scrolling, 196), 35);
    // Content that fits never scrolls, even if the client area is smaller than it (the view is being resized).
    const ItemLayout fitting = ChooseItemLayout(kSymbols, 304, 400, kScrollBar);
    EXPECT_EQ(MaxScrollOffset(fitting, 100), 0);
    EXPECT_EQ(WheelScrollOffset(0, -1200, fitting, 100), 0);
}

TEST(PaletteLayoutTest, WindowControlsFollowTheClientSize) {
    const PaletteControlLayout at96 = LayoutPaletteControls(304, 581, 96);
    EXPECT_EQ(at96.topmostButton, (ControlRect{192, 8, 104, 28}));
    EXPECT_EQ(at96.tabs[0], (ControlRect{8, 44, 142, 28}));
    EXPECT_EQ(at96.tabs[7], (ControlRect{154, 140, 142, 28}));
    EXPECT_EQ(at96.composition, (ControlRect{8, 178, 218, 60}));
    EXPECT_EQ(at96.copyButton, (ControlRect{232, 178, 64, 30}));
    EXPECT_EQ(at96.clearButton, (ControlRect{232, 210, 64, 28}));
    EXPECT_EQ(at96.status, (ControlRect{8, 242, 288, 20}));
    EXPECT_EQ(at96.categoryName, (ControlRect{8, 266, 288, 22}));
    EXPECT_EQ(at96.itemView, (ControlRect{8, 290, 288, 283}));
    // A window too short for the view still gives it 40 pixels (scaled).
    EXPECT_EQ(LayoutPaletteControls(304, 100, 144).itemView.height, 60);
    EXPECT_EQ(ScaleForDpi(28, 144), 42);
    EXPECT_EQ(ScaleForDpi(7, 120), 9);  // 8.75 rounds up, as MulDiv does
}

}  // namespace
}  // namespace prm::palette
