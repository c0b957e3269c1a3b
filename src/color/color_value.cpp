#include "color/color_value.h"

#include <algorithm>
#include <cmath>

namespace prm::color {
namespace {

int ClampByte(int value) {
    return std::clamp(value, 0, 255);
}

// Nearest integer with halves away from zero, then clamped to a byte.
int RoundByte(double value) {
    return static_cast<int>(std::clamp(std::round(value), 0.0, 255.0));
}

double Hue(double p, double q, double t) {
    if (t < 0) {
        t += 1;
    }
    if (t > 1) {
        t -= 1;
    }
    if (t < 1.0 / 6) {
        return p + (q - p) * 6 * t;
    }
    if (t < 1.0 / 2) {
        return q;
    }
    if (t < 2.0 / 3) {
        return p + (q - p) * (2.0 / 3 - t) * 6;
    }
    return p;
}

// Lightness factors by lightness band (below 26, 26-230, above 230) and step 1-5; positive moves towards white.
constexpr double kShadeFactors[3][5] = {
    {0.5, 0.35, 0.25, 0.15, 0.05},
    {0.8, 0.6, 0.4, -0.25, -0.5},
    {-0.05, -0.15, -0.25, -0.35, -0.5},
};

}  // namespace

ColorValue MakeColor(int r, int g, int b) {
    return static_cast<ColorValue>(ClampByte(r)) | static_cast<ColorValue>(ClampByte(g)) << 8 |
           static_cast<ColorValue>(ClampByte(b)) << 16;
}

HslValue RgbToHsl(int r, int g, int b) {
    const double rf = ClampByte(r) / 255.0;
    const double gf = ClampByte(g) / 255.0;
    const double bf = ClampByte(b) / 255.0;
    const double max = std::max({rf, gf, bf});
    const double min = std::min({rf, gf, bf});
    const double l = (max + min) / 2;
    if (max == min) {
        return {0, 0, RoundByte(l * 255)};
    }
    const double d = max - min;
    const double s = l > 0.5 ? d / (2 - max - min) : d / (max + min);
    double h = 0;
    if (max == rf) {
        h = (gf - bf) / d + (bf > gf ? 6 : 0);
    } else if (max == gf) {
        h = (bf - rf) / d + 2;
    } else {
        h = (rf - gf) / d + 4;
    }
    h /= 6;
    return {RoundByte(h * 255), RoundByte(s * 255), RoundByte(l * 255)};
}

RgbValue HslToRgb(int h, int s, int l) {
    const double hf = ClampByte(h) / 255.0;
    const double sf = ClampByte(s) / 255.0;
    const double lf = ClampByte(l) / 255.0;
    if (sf <= 0) {
        const int gray = RoundByte(lf * 255);
        return {gray, gray, gray};
    }
    const double q = lf < 0.5 ? lf * (1 + sf) : lf + sf - lf * sf;
    const double p = 2 * lf - q;
    return {RoundByte(Hue(p, q, hf + 1.0 / 3) * 255), RoundByte(Hue(p, q, hf) * 255),
            RoundByte(Hue(p, q, hf - 1.0 / 3) * 255)};
}

ColorValue ShadeColor(ColorValue color, int step) {
    const RgbValue rgb = ColorComponents(color);
    const HslValue hsl = RgbToHsl(rgb.r, rgb.g, rgb.b);
    const int band = hsl.l < 26 ? 0 : (hsl.l <= 230 ? 1 : 2);
    const double x = kShadeFactors[band][std::clamp(step, 1, 5) - 1];
    const double lightness = x >= 0 ? (255 - hsl.l) * x + hsl.l + 0.5 : (x + 1) * hsl.l + 0.5;
    const int newL = ClampByte(static_cast<int>(lightness));
    return MakeColor(HslToRgb(hsl.h, hsl.s, newL));
}

uint32_t BlendColor(uint32_t a, uint32_t b, int weight) {
    const uint32_t w = static_cast<uint32_t>(ClampByte(weight));
    uint32_t result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t ca = (a >> shift) & 0xFF;
        const uint32_t cb = (b >> shift) & 0xFF;
        result |= ((ca * (255 - w) + cb * w) / 255) << shift;
    }
    return result;
}

}  // namespace prm::color
