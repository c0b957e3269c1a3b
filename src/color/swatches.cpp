#include "color/swatches.h"

#include <algorithm>

#include "color/lens_render.h"

namespace prm::color {
namespace {

constexpr ColorValue Rgb(uint32_t rrggbb) {
    return (rrggbb >> 16 & 0xFF) | (rrggbb & 0xFF00) | (rrggbb & 0xFF) << 16;
}

constexpr uint32_t kThemeColors[kThemeCount][kSwatchColumns] = {
    {0xFFFFFF, 0x000000, 0xE7E6E6, 0x44546A, 0x4472C4, 0xED7D31, 0xA5A5A5, 0xFFC000, 0x5B9BD5, 0x70AD47},
    {0xFFFFFF, 0x000000, 0xEEECE1, 0x1F497D, 0x4F81BD, 0xC0504D, 0x9BBB59, 0x8064A2, 0x4BACC6, 0xF79646},
    {0xFFFFFF, 0x000000, 0xF2F2F2, 0x595959, 0x7F7F7F, 0x404040, 0xA6A6A6, 0x262626, 0xD9D9D9, 0x0D0D0D},
};

constexpr uint32_t kStandardColors[kSwatchColumns] = {0xC00000, 0xFF0000, 0xFFC000, 0xFFFF00, 0x92D050,
                                                      0x00B050, 0x00B0F0, 0x0070C0, 0x002060, 0x7030A0};

constexpr std::u16string_view kThemeNames[kThemeCount] = {u"기본 테마", u"클래식", u"회색조"};

// Row tops at 96 DPI; the shade rows follow the theme row after a gap of 4.
constexpr int kRowTops[kSwatchRows] = {22, 42, 58, 74, 90, 106, 152, 198};
constexpr int kLabelTops[kSwatchLabelCount] = {0, 130, 176};

}  // namespace

int ClampColorTheme(int theme) {
    return std::clamp(theme, 0, kThemeCount - 1);
}

std::u16string_view ThemeName(int theme) {
    return kThemeNames[ClampColorTheme(theme)];
}

ColorValue ThemeColor(int theme, int column) {
    return Rgb(kThemeColors[ClampColorTheme(theme)][std::clamp(column, 0, kSwatchColumns - 1)]);
}

ColorValue StandardColor(int column) {
    return Rgb(kStandardColors[std::clamp(column, 0, kSwatchColumns - 1)]);
}

void AddCustomColor(CustomColors& slots, ColorValue color) {
    const auto empty = std::find(slots.filled.begin(), slots.filled.end(), false);
    if (empty != slots.filled.end()) {
        const auto index = empty - slots.filled.begin();
        slots.colors[index] = color & 0xFFFFFF;
        slots.filled[index] = true;
        return;
    }
    std::rotate(slots.colors.begin(), slots.colors.begin() + 1, slots.colors.end());
    slots.colors.back() = color & 0xFFFFFF;
}

SwatchLayout LayoutSwatches(int panelWidth, int dpi) {
    SwatchLayout layout;
    layout.gap = ScaleDpx(4, dpi);
    layout.width = std::max(1, (panelWidth - (kSwatchColumns - 1) * layout.gap) / kSwatchColumns);
    layout.height = ScaleDpx(16, dpi);
    layout.labelHeight = ScaleDpx(22, dpi);
    for (int row = 0; row < kSwatchRows; ++row) {
        layout.rowTop[row] = ScaleDpx(kRowTops[row], dpi);
    }
    for (int label = 0; label < kSwatchLabelCount; ++label) {
        layout.labelTop[label] = ScaleDpx(kLabelTops[label], dpi);
    }
    return layout;
}

SwatchBox SwatchRect(const SwatchLayout& layout, int row, int column) {
    return {column * (layout.width + layout.gap), layout.rowTop[row], layout.width, layout.height};
}

SwatchHit HitTestSwatch(const SwatchLayout& layout, int x, int y) {
    if (x < 0 || y < 0) {
        return {};
    }
    const int pitch = layout.width + layout.gap;
    const int column = x / pitch;
    if (column >= kSwatchColumns || x % pitch >= layout.width) {
        return {};
    }
    for (int row = 0; row < kSwatchRows; ++row) {
        if (y >= layout.rowTop[row] && y < layout.rowTop[row] + layout.height) {
            return {row, column};
        }
    }
    return {};
}

std::optional<ColorValue> SwatchColor(int row, int column, int theme, const CustomColors& custom) {
    if (column < 0 || column >= kSwatchColumns) {
        return std::nullopt;
    }
    if (row == kThemeRow) {
        return ThemeColor(theme, column);
    }
    if (row > kThemeRow && row < kStandardRow) {
        return ShadeColor(ThemeColor(theme, column), row);
    }
    if (row == kStandardRow) {
        return StandardColor(column);
    }
    if (row == kCustomRow && custom.filled[column]) {
        return custom.colors[column];
    }
    return std::nullopt;
}

}  // namespace prm::color
