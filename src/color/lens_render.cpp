#include "color/lens_render.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "color/color_value.h"

namespace prm::color {

int ScaleDpx(int value, int dpi) {
    const long long product = static_cast<long long>(value) * dpi;
    const long long half = 48;
    return static_cast<int>(product >= 0 ? (product + half) / 96 : -((-product + half) / 96));
}

LensGeometry LensGeometryForDpi(int dpi) {
    if (dpi <= 0) {
        dpi = 96;
    }
    LensGeometry g;
    g.dpi = dpi;
    g.cell = ScaleDpx(9, dpi);
    g.border = ScaleDpx(3, dpi);
    g.size = kSampleSide * g.cell + 2 * g.border;
    g.frame = std::max(1, ScaleDpx(1, dpi));
    g.centre = g.border + kSampleCentre * g.cell;
    g.ring = ScaleDpx(2, dpi);
    g.labelWidth = ScaleDpx(74, dpi);
    g.labelHeight = ScaleDpx(19, dpi);
    g.labelLeft = (g.size - g.labelWidth) / 2;
    g.labelTop = g.centre + g.cell + ScaleDpx(14, dpi);
    g.fontHeight = ScaleDpx(12, dpi);
    return g;
}

namespace {

void FillRect(const LensGeometry& g, uint32_t* pixels, int left, int top, int right, int bottom, uint32_t color) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, g.size);
    bottom = std::min(bottom, g.size);
    for (int y = top; y < bottom; ++y) {
        std::fill(pixels + y * g.size + left, pixels + y * g.size + std::max(left, right), color);
    }
}

// A frame of `thickness` drawn inside the rectangle [left, right) × [top, bottom), as four filled bands.
void Frame(const LensGeometry& g,
           uint32_t* pixels,
           int left,
           int top,
           int right,
           int bottom,
           int thickness,
           uint32_t color) {
    FillRect(g, pixels, left, top, right, top + thickness, color);
    FillRect(g, pixels, left, bottom - thickness, right, bottom, color);
    FillRect(g, pixels, left, top, left + thickness, bottom, color);
    FillRect(g, pixels, right - thickness, top, right, bottom, color);
}

}  // namespace

void DrawLensBody(const LensGeometry& g,
                  const SampleBlock& samples,
                  const OffScreenBlock& offScreen,
                  uint32_t* pixels) {
    const int gridEnd = g.border + kSampleSide * g.cell;
    for (int y = 0; y < g.size; ++y) {
        uint32_t* row = pixels + y * g.size;
        const bool rowInGrid = y >= g.border && y < gridEnd;
        const int cellRow = rowInGrid ? (y - g.border) / g.cell : 0;
        const bool rowLine = rowInGrid && (y - g.border) % g.cell == 0;
        for (int x = 0; x < g.size; ++x) {
            if (!rowInGrid || x < g.border || x >= gridEnd) {
                row[x] = kLensBorderColor;
                continue;
            }
            const int cellColumn = (x - g.border) / g.cell;
            const int index = cellRow * kSampleSide + cellColumn;
            uint32_t color = 0;
            if (offScreen[index]) {
                color = (cellColumn % 2) != (cellRow % 2) ? kCheckerLight : kCheckerDark;
            } else {
                color = samples[index] & 0xFFFFFF;
            }
            if (rowLine || (x - g.border) % g.cell == 0) {
                color = BlendColor(color, 0, 28);
            }
            row[x] = color;
        }
    }
    const int t = g.frame;
    const int s = g.centre;
    Frame(g, pixels, s - 2 * t, s - 2 * t, s + g.cell + 2 * t, s + g.cell + 2 * t, t, 0x000000);
    Frame(g, pixels, s - t, s - t, s + g.cell + t, s + g.cell + t, t, 0xFFFFFF);
    FillRect(g, pixels, g.labelLeft, g.labelTop, g.labelLeft + g.labelWidth, g.labelTop + g.labelHeight,
             kLabelBoxColor);
}

LensMask MakeLensMask(const LensGeometry& g) {
    LensMask mask;
    mask.size = g.size;
    const size_t count = static_cast<size_t>(g.size) * g.size;
    mask.alpha.resize(count);
    mask.zone.resize(count);
    const double m = g.size / 2.0;
    const double radius = m - 0.5;
    const double rimFrom = radius - g.ring - 0.5;
    const double ringFrom = radius - g.ring - 1.5;
    for (int y = 0; y < g.size; ++y) {
        for (int x = 0; x < g.size; ++x) {
            const double d = std::hypot(x + 0.5 - m, y + 0.5 - m);
            const size_t i = static_cast<size_t>(y) * g.size + x;
            mask.alpha[i] = static_cast<uint8_t>(std::lround(std::clamp(radius - d + 0.5, 0.0, 1.0) * 255));
            mask.zone[i] = d > rimFrom ? 2 : d > ringFrom ? 1 : 0;
        }
    }
    return mask;
}

void ApplyLensMask(const LensMask& mask, uint32_t* pixels) {
    const size_t count = static_cast<size_t>(mask.size) * mask.size;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t a = mask.alpha[i];
        if (a == 0) {
            pixels[i] = 0;
            continue;
        }
        uint32_t color = pixels[i] & 0xFFFFFF;
        if (mask.zone[i] == 2) {
            color = kLensRimColor;
        } else if (mask.zone[i] == 1) {
            color = BlendColor(color, 0xFFFFFF, 160);
        }
        if (a != 255) {
            color = ((color >> 16 & 0xFF) * a / 255) << 16 | ((color >> 8 & 0xFF) * a / 255) << 8 |
                    (color & 0xFF) * a / 255;
        }
        pixels[i] = a << 24 | color;
    }
}

void ApplyLensMask(const LensGeometry& g, uint32_t* pixels) {
    ApplyLensMask(MakeLensMask(g), pixels);
}

}  // namespace prm::color
