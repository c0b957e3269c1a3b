#include "color/color_value.h"

#include <gtest/gtest.h>

#include <ostream>

namespace prm::color {

void PrintTo(const HslValue& v, std::ostream* out) {
    *out << "HSL(" << v.h << ',' << v.s << ',' << v.l << ')';
}
void PrintTo(const RgbValue& v, std::ostream* out) {
    *out << "RGB(" << v.r << ',' << v.g << ',' << v.b << ')';
}

namespace {

TEST(ColorValue, RedIsTheLowByte) {
    EXPECT_EQ(MakeColor(0x12, 0xAB, 0xEF), 0x00EFAB12u);
    EXPECT_EQ(ColorComponents(0x00EFAB12u), (RgbValue{0x12, 0xAB, 0xEF}));
    EXPECT_EQ(MakeColor(-5, 300, 128), 0x0080FF00u);  // clamped
}

TEST(RgbToHsl, ProgramScale) {
    struct Row {
        const char* name;
        RgbValue rgb;
        HslValue hsl;
    };
    const Row rows[] = {
        {"red", {255, 0, 0}, {0, 255, 128}},
        {"green", {0, 255, 0}, {85, 255, 128}},
        {"blue", {0, 0, 255}, {170, 255, 128}},
        {"gray", {128, 128, 128}, {0, 0, 128}},
        {"white", {255, 255, 255}, {0, 0, 255}},
        {"black", {0, 0, 0}, {0, 0, 0}},
        {"magenta wraps near the top of the hue scale", {255, 0, 128}, {234, 255, 128}},
        {"light tint uses the upper saturation branch", {255, 201, 201}, {0, 255, 228}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RgbToHsl(row.rgb.r, row.rgb.g, row.rgb.b), row.hsl);
    }
}

TEST(HslToRgb, ProgramScale) {
    struct Row {
        const char* name;
        HslValue hsl;
        RgbValue rgb;
    };
    const Row rows[] = {
        {"L 128 lies just above one half", {0, 255, 128}, {255, 1, 1}},
        {"L 127 lies below", {0, 255, 127}, {254, 0, 0}},
        {"hue 255 is red again", {255, 255, 127}, {254, 0, 0}},
        {"blue", {170, 255, 127}, {0, 0, 254}},
        {"inputs are clamped", {-10, 999, 127}, {254, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(HslToRgb(row.hsl.h, row.hsl.s, row.hsl.l), row.rgb);
    }
    for (int h = 0; h <= 255; h += 15) {
        EXPECT_EQ(HslToRgb(h, 0, 77), (RgbValue{77, 77, 77})) << h;
    }
}

TEST(HslToRgb, RoundTripMayShiftComponentsSlightly) {
    const auto roundTrip = [](RgbValue c) {
        const HslValue hsl = RgbToHsl(c.r, c.g, c.b);
        return HslToRgb(hsl.h, hsl.s, hsl.l);
    };
    EXPECT_EQ(roundTrip({255, 0, 0}), (RgbValue{255, 1, 1}));
    EXPECT_EQ(roundTrip({18, 171, 239}), (RgbValue{19, 169, 239}));
}

TEST(ShadeColor, StepsByLightnessBand) {
    struct Row {
        const char* name;
        ColorValue color;
        int step;
        ColorValue expected;
    };
    const auto gray = [](int v) { return MakeColor(v, v, v); };
    const Row rows[] = {
        {"black lightens to middle gray", gray(0), 1, gray(128)},
        {"black, last step", gray(0), 5, gray(13)},
        {"white darkens to middle gray", gray(255), 5, gray(128)},
        {"white, first step", gray(255), 1, gray(242)},
        {"L 25 is still dark", gray(25), 1, gray(140)},
        {"L 26 is middle", gray(26), 1, gray(209)},
        {"L 230 is middle", gray(230), 1, gray(250)},
        {"L 231 is light", gray(231), 1, gray(219)},
        {"red, step 4 darkens by a quarter", MakeColor(255, 0, 0), 4, MakeColor(192, 0, 0)},
        {"step below range counts as 1", gray(0), 0, gray(128)},
        {"step above range counts as 5", gray(255), 9, gray(128)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ShadeColor(row.color, row.step), row.expected);
    }
}

TEST(BlendColor, PerChannelIntegerBlend) {
    EXPECT_EQ(BlendColor(0x00FFFFFF, 0, 28), 0x00E3E3E3u);  // 255 × 227 ÷ 255
    EXPECT_EQ(BlendColor(0x00102030, 0x00FFFFFF, 0), 0x00102030u);
    EXPECT_EQ(BlendColor(0x00102030, 0x00FFFFFF, 255), 0x00FFFFFFu);
    EXPECT_EQ(BlendColor(0x00FF0000, 0x000000FF, 160), 0x005F00A0u);  // channels never bleed into each other
    EXPECT_EQ(BlendColor(0xFF000000, 0xFF000000, 100), 0u);
}

}  // namespace
}  // namespace prm::color
