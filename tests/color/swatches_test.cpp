#include "color/swatches.h"

#include <gtest/gtest.h>

#include "color/color_formats.h"

namespace prm::color {
namespace {

TEST(Swatches, ThemeTablesAndNames) {
    EXPECT_EQ(ThemeName(0), u"기본 테마");
    EXPECT_EQ(ThemeName(2), u"회색조");
    EXPECT_EQ(ThemeName(9), u"회색조");  // clamped
    EXPECT_EQ(FormatColorCode(ThemeColor(0, 4), 0, true), u"#4472C4");
    EXPECT_EQ(FormatColorCode(ThemeColor(1, 9), 0, true), u"#F79646");
    EXPECT_EQ(FormatColorCode(ThemeColor(-1, 3), 0, true), u"#44546A");
    EXPECT_EQ(FormatColorCode(StandardColor(0), 0, true), u"#C00000");
    EXPECT_EQ(FormatColorCode(StandardColor(9), 0, true), u"#7030A0");
}

TEST(Swatches, GeometryAt96And144Dpi) {
    const SwatchLayout at96 = LayoutSwatches(532, 96);  // 536 wide with client edges inside
    EXPECT_EQ(at96.width, 49);                          // (532 - 36) ÷ 10
    EXPECT_EQ(SwatchRect(at96, kThemeRow, 0), (SwatchBox{0, 22, 49, 16}));
    EXPECT_EQ(SwatchRect(at96, 1, 1), (SwatchBox{53, 42, 49, 16}));
    EXPECT_EQ(SwatchRect(at96, 5, 9), (SwatchBox{477, 106, 49, 16}));
    EXPECT_EQ(SwatchRect(at96, kStandardRow, 0).top, 152);
    EXPECT_EQ(SwatchRect(at96, kCustomRow, 0).top, 198);
    EXPECT_EQ(at96.labelTop[1], 130);

    const SwatchLayout at144 = LayoutSwatches(800, 144);
    EXPECT_EQ(at144.gap, 6);
    EXPECT_EQ(at144.width, 74);  // (800 - 54) ÷ 10
    EXPECT_EQ(SwatchRect(at144, kCustomRow, 2), (SwatchBox{160, 297, 74, 24}));
}

TEST(Swatches, HitTestSkipsGapsAndLabels) {
    const SwatchLayout g = LayoutSwatches(532, 96);
    struct Row {
        const char* name;
        int x, y;
        int row, column;
    };
    const Row rows[] = {
        {"first theme swatch", 0, 22, kThemeRow, 0},
        {"its last pixel", 48, 37, kThemeRow, 0},
        {"gap after it", 49, 30, -1, -1},
        {"last gap pixel", 52, 30, -1, -1},
        {"second column", 53, 30, kThemeRow, 1},
        {"gap between theme row and shades", 10, 39, -1, -1},
        {"shade step 1", 10, 42, 1, 0},
        {"shade step 5 last row", 10, 121, 5, 0},
        {"standard label", 10, 140, -1, -1},
        {"standard", 480, 160, kStandardRow, 9},
        {"custom", 100, 213, kCustomRow, 1},
        {"below everything", 100, 214, -1, -1},
        {"past the last column", 530, 30, -1, -1},
        {"negative", -1, 30, -1, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const SwatchHit hit = HitTestSwatch(g, row.x, row.y);
        EXPECT_EQ(hit.row, row.row);
        EXPECT_EQ(hit.column, row.column);
    }
}

TEST(Swatches, ColoursByRowAndEmptyCustomSlots) {
    CustomColors custom;
    custom.colors[3] = 0x123456;
    custom.filled[3] = true;
    EXPECT_EQ(SwatchColor(kThemeRow, 1, 0, custom), 0u);
    // Black lightens to five grays; white darkens.
    EXPECT_EQ(SwatchColor(1, 1, 0, custom), ShadeColor(0, 1));
    EXPECT_EQ(FormatColorCode(*SwatchColor(1, 1, 0, custom), 0, true), u"#808080");
    EXPECT_EQ(FormatColorCode(*SwatchColor(5, 0, 0, custom), 0, true), u"#808080");
    EXPECT_EQ(SwatchColor(kStandardRow, 1, 0, custom), 0x0000FFu);
    EXPECT_EQ(SwatchColor(kCustomRow, 3, 0, custom), 0x123456u);
    EXPECT_FALSE(SwatchColor(kCustomRow, 4, 0, custom).has_value());
    EXPECT_FALSE(SwatchColor(kThemeRow, 10, 0, custom).has_value());
}

TEST(CustomColors, FirstEmptySlotThenTheOldestIsDropped) {
    CustomColors slots;
    slots.filled[0] = true;
    slots.colors[0] = 0xAA;
    AddCustomColor(slots, 0xBB);
    EXPECT_TRUE(slots.filled[1]);
    EXPECT_EQ(slots.colors[1], 0xBBu);

    slots.filled[1] = false;  // a gap left by a hand-edited settings file is filled first
    for (uint32_t i = 0; i < 9; ++i) {
        AddCustomColor(slots, 0x100 + i);
    }
    EXPECT_EQ(slots.colors[1], 0x100u);
    for (bool filled : slots.filled) {
        EXPECT_TRUE(filled);
    }
    EXPECT_EQ(slots.colors[9], 0x108u);

    AddCustomColor(slots, 0xEEEEEE);  // the eleventh
    EXPECT_EQ(slots.colors[0], 0x100u);
    EXPECT_EQ(slots.colors[8], 0x108u);
    EXPECT_EQ(slots.colors[9], 0xEEEEEEu);
}

}  // namespace
}  // namespace prm::color
