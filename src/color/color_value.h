#pragma once

#include <cstdint>

namespace prm::color {

// A colour laid out like a Win32 COLORREF: red in bits 0-7, green in 8-15, blue in 16-23, the top byte zero.
// Screen pixels arrive as 0x00RRGGBB and are swapped into this layout where they are read.
using ColorValue = uint32_t;

struct RgbValue {
    int r = 0;
    int g = 0;
    int b = 0;

    bool operator==(const RgbValue&) const = default;
};

// Hue, saturation and lightness each on 0-255, not degrees or percent: H 0 and 255 are both red, L 128 is the pure
// hue at full saturation.
struct HslValue {
    int h = 0;
    int s = 0;
    int l = 0;

    bool operator==(const HslValue&) const = default;
};

// Components outside 0-255 are clamped.
[[nodiscard]] ColorValue MakeColor(int r, int g, int b);
[[nodiscard]] inline ColorValue MakeColor(RgbValue rgb) {
    return MakeColor(rgb.r, rgb.g, rgb.b);
}
[[nodiscard]] inline RgbValue ColorComponents(ColorValue color) {
    return {static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
            static_cast<int>((color >> 16) & 0xFF)};
}

[[nodiscard]] HslValue RgbToHsl(int r, int g, int b);
// Inputs outside 0-255 are clamped.
[[nodiscard]] RgbValue HslToRgb(int h, int s, int l);

// The five tints and shades under a theme colour: steps 1-3 lighten, 4-5 darken a colour of middle lightness; very
// dark colours only lighten and very light ones only darken. A step outside 1-5 is clamped.
[[nodiscard]] ColorValue ShadeColor(ColorValue color, int step);

// Per 8-bit channel: (a × (255 − weight) + b × weight) ÷ 255, truncated. Works on either byte order since channels
// are blended independently; the top byte comes out zero. A weight outside 0-255 is clamped.
[[nodiscard]] uint32_t BlendColor(uint32_t a, uint32_t b, int weight);

}  // namespace prm::color
