#include "color/workspace_rules.h"

#include <gtest/gtest.h>

namespace prm::color {
namespace {

TEST(ComponentField, DecimalClampedOrNothing) {
    struct Row {
        const char16_t* text;
        bool accepted;
        int value;
    };
    const Row rows[] = {
        {u"0", true, 0},    {u"18", true, 18},           {u"255", true, 255}, {u"300", true, 255},
        {u"007", true, 7},  {u"99999999999", true, 255}, {u"", false, -1},    {u"12a", false, -1},
        {u"-5", false, -1}, {u" 5", false, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.text, row.text + std::char_traits<char16_t>::length(row.text)));
        int value = -1;
        EXPECT_EQ(ParseComponentText(row.text, value), row.accepted);
        EXPECT_EQ(value, row.value);
    }
}

TEST(HexField, OnlyFullCodesChangeTheColorWhileTyping) {
    ColorValue color = 0x123456;
    EXPECT_TRUE(HexFieldColor(u"ff0000", color));
    EXPECT_EQ(color, 0x0000FFu);
    EXPECT_TRUE(HexFieldColor(u"#12abef", color));  // pasted with its hash
    EXPECT_EQ(color, 0xEFAB12u);
    color = 0x123456;
    EXPECT_FALSE(HexFieldColor(u"f00", color));  // waits until the field is left
    EXPECT_FALSE(HexFieldColor(u"#f00", color));
    EXPECT_FALSE(HexFieldColor(u"12abeg", color));
    EXPECT_FALSE(HexFieldColor(u"ff00", color));
    EXPECT_EQ(color, 0x123456u);
}

TEST(WorkspaceColor, RgbEditsRecomputeHslAndHslEditsKeepTheOtherTwo) {
    WorkspaceColor c;
    EXPECT_EQ(c.color, 0xFFFFFFu);
    EXPECT_EQ(c.hsl, (HslValue{0, 0, 255}));

    c.Set(MakeColor(18, 171, 239));
    EXPECT_EQ(c.Component(0), 18);
    EXPECT_EQ(c.Component(1), 171);
    EXPECT_EQ(c.Component(2), 239);

    c.SetComponent(0, 255);
    c.SetComponent(1, 0);
    c.SetComponent(2, 0);
    EXPECT_EQ(c.hsl, (HslValue{0, 255, 128}));

    // H, S, L as typed stay, even where the colour rounds: L 128 red is (255, 1, 1).
    c.SetComponent(3, 170);
    EXPECT_EQ(c.hsl, (HslValue{170, 255, 128}));
    EXPECT_EQ(c.color, MakeColor(HslToRgb(170, 255, 128)));
    c.SetComponent(4, 0);
    EXPECT_EQ(c.hsl, (HslValue{170, 0, 128}));
    EXPECT_EQ(c.color, MakeColor(128, 128, 128));
    c.SetComponent(5, 999);
    EXPECT_EQ(c.hsl.l, 255);
}

TEST(SquareAndBar, PositionsMapToValuesClamped) {
    // 300 × 212 at 96 DPI, borders inside: width 296 etc. do not matter to the rule.
    EXPECT_EQ(SquareSaturationAt(0, 296), 0);
    EXPECT_EQ(SquareSaturationAt(295, 296), 255);
    EXPECT_EQ(SquareSaturationAt(-40, 296), 0);    // dragged past the left edge
    EXPECT_EQ(SquareSaturationAt(900, 296), 255);  // and the right
    EXPECT_EQ(SquareLightnessAt(0, 208), 255);     // lightness grows upwards
    EXPECT_EQ(SquareLightnessAt(207, 208), 0);
    EXPECT_EQ(SquareLightnessAt(-10, 208), 255);
    EXPECT_EQ(SquareLightnessAt(500, 208), 0);
    EXPECT_EQ(SquareSaturationAt(0, 1), 0);  // a one-pixel square divides by 1, not 0

    EXPECT_EQ(SquareMarker(255, 0, 296, 208).x, 295);
    EXPECT_EQ(SquareMarker(255, 0, 296, 208).y, 207);
    EXPECT_EQ(SquareMarker(0, 255, 296, 208).y, 0);

    EXPECT_EQ(SquarePixel(0, 295, 104, 296, 208), MakeColor(254, 0, 0));  // L 127 at mid-height
    EXPECT_EQ(SquarePixel(85, 0, 0, 296, 208), 0xFFFFFFu);

    EXPECT_EQ(BarHueAt(0, 208), 0);
    EXPECT_EQ(BarHueAt(207, 208), 255);
    EXPECT_EQ(BarHueAt(-3, 208), 0);
    EXPECT_EQ(BarHueAt(400, 208), 255);
    EXPECT_EQ(BarMarkerRow(255, 208), 207);
    EXPECT_EQ(BarMarkerRow(0, 208), 0);
    EXPECT_EQ(BarRowColor(0, 208), MakeColor(255, 1, 1));
}

TEST(Preview, WhiteTextOnDarkColours) {
    EXPECT_TRUE(PreviewTextIsWhite(0x000000));
    EXPECT_FALSE(PreviewTextIsWhite(0xFFFFFF));
    EXPECT_TRUE(PreviewTextIsWhite(MakeColor(255, 0, 0)));     // luma 76
    EXPECT_FALSE(PreviewTextIsWhite(MakeColor(0, 255, 0)));    // 149
    EXPECT_TRUE(PreviewTextIsWhite(MakeColor(18, 171, 239)));  // 5 + 100 + 27 = 132
    EXPECT_TRUE(PreviewTextIsWhite(MakeColor(140, 140, 140)));
    EXPECT_FALSE(PreviewTextIsWhite(MakeColor(141, 141, 141)));
}

}  // namespace
}  // namespace prm::color
