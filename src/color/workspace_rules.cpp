#include "color/workspace_rules.h"

#include <algorithm>

#include "color/color_formats.h"

namespace prm::color {

bool ParseComponentText(std::u16string_view text, int& value) {
    if (text.empty()) {
        return false;
    }
    int number = 0;
    for (char16_t ch : text) {
        if (ch < u'0' || ch > u'9') {
            return false;
        }
        // Saturating: a long run of digits is simply "too large".
        number = std::min(number * 10 + (ch - u'0'), 1000);
    }
    value = std::clamp(number, 0, 255);
    return true;
}

bool HexFieldColor(std::u16string_view text, ColorValue& color) {
    if (text.size() < 6) {
        return false;
    }
    return ParseHexColor(text, color);
}

void WorkspaceColor::Set(ColorValue value) {
    color = value & 0xFFFFFF;
    const RgbValue rgb = ColorComponents(color);
    hsl = RgbToHsl(rgb.r, rgb.g, rgb.b);
}

void WorkspaceColor::SetHsl(HslValue value) {
    hsl = {std::clamp(value.h, 0, 255), std::clamp(value.s, 0, 255), std::clamp(value.l, 0, 255)};
    color = MakeColor(HslToRgb(hsl.h, hsl.s, hsl.l));
}

void WorkspaceColor::SetComponent(int index, int value) {
    value = std::clamp(value, 0, 255);
    if (index < 3) {
        RgbValue rgb = ColorComponents(color);
        (index == 0 ? rgb.r : index == 1 ? rgb.g : rgb.b) = value;
        Set(MakeColor(rgb));
        return;
    }
    HslValue next = hsl;
    (index == 3 ? next.h : index == 4 ? next.s : next.l) = value;
    SetHsl(next);
}

int WorkspaceColor::Component(int index) const {
    const RgbValue rgb = ColorComponents(color);
    switch (index) {
        case 0:
            return rgb.r;
        case 1:
            return rgb.g;
        case 2:
            return rgb.b;
        case 3:
            return hsl.h;
        case 4:
            return hsl.s;
        default:
            return hsl.l;
    }
}

namespace {

int Along(int position, int extent) {
    return std::clamp(position * 255 / std::max(1, extent - 1), 0, 255);
}

}  // namespace

int SquareSaturationAt(int x, int width) {
    return Along(x, width);
}

int SquareLightnessAt(int y, int height) {
    return std::clamp(255 - y * 255 / std::max(1, height - 1), 0, 255);
}

MarkerPoint SquareMarker(int s, int l, int width, int height) {
    return {s * (width - 1) / 255, (255 - l) * (height - 1) / 255};
}

ColorValue SquarePixel(int h, int x, int y, int width, int height) {
    return MakeColor(HslToRgb(h, SquareSaturationAt(x, width), SquareLightnessAt(y, height)));
}

int BarHueAt(int y, int height) {
    return Along(y, height);
}

int BarMarkerRow(int h, int height) {
    return h * (height - 1) / 255;
}

ColorValue BarRowColor(int y, int height) {
    return MakeColor(HslToRgb(BarHueAt(y, height), 255, 128));
}

bool PreviewTextIsWhite(ColorValue color) {
    const RgbValue rgb = ColorComponents(color);
    return (299 * rgb.r + 587 * rgb.g + 114 * rgb.b) / 1000 < 141;
}

}  // namespace prm::color
