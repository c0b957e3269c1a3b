#pragma once

#include <string_view>

#include "color/color_value.h"

namespace prm::color {

// The six numeric fields in their order: R, G, B, H, S, L.
inline constexpr int kComponentCount = 6;

// A numeric field's text as a component: an unsigned decimal number clamped to 0-255. False for anything else (an
// empty field, letters pasted in), which leaves the colour as it is.
[[nodiscard]] bool ParseComponentText(std::u16string_view text, int& value);

// The HEX field while typing: only a full code counts, so a typed three-digit form waits until the field is left.
[[nodiscard]] bool HexFieldColor(std::u16string_view text, ColorValue& color);

// The workspace's colour with its HSL kept alongside, so that editing H, S or L does not lose the other two to the
// rounding of a round trip through RGB.
struct WorkspaceColor {
    ColorValue color = 0xFFFFFF;
    HslValue hsl{0, 0, 255};

    void Set(ColorValue value);
    // `index` 0-2 replaces R, G or B and recomputes H, S, L; 3-5 replaces H, S or L and recomputes the colour.
    void SetComponent(int index, int value);
    [[nodiscard]] int Component(int index) const;
    void SetHsl(HslValue value);
};

// The saturation/lightness square and the hue bar: positions and values, each clamped to 0-255.
[[nodiscard]] int SquareSaturationAt(int x, int width);
[[nodiscard]] int SquareLightnessAt(int y, int height);
struct MarkerPoint {
    int x = 0;
    int y = 0;
};
[[nodiscard]] MarkerPoint SquareMarker(int s, int l, int width, int height);
// The square's pixel colour for hue `h`.
[[nodiscard]] ColorValue SquarePixel(int h, int x, int y, int width, int height);
[[nodiscard]] int BarHueAt(int y, int height);
[[nodiscard]] int BarMarkerRow(int h, int height);
[[nodiscard]] ColorValue BarRowColor(int y, int height);

// The preview's text is white on dark colours, black on light ones.
[[nodiscard]] bool PreviewTextIsWhite(ColorValue color);

}  // namespace prm::color
