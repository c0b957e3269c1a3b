#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "color/color_value.h"

namespace prm::color {

inline constexpr int kThemeCount = 3;
inline constexpr int kSwatchColumns = 10;
inline constexpr int kCustomColorCount = 10;

// `ColorTheme` clamped to 0-2.
[[nodiscard]] int ClampColorTheme(int theme);
[[nodiscard]] std::u16string_view ThemeName(int theme);
[[nodiscard]] ColorValue ThemeColor(int theme, int column);
[[nodiscard]] ColorValue StandardColor(int column);

// The ten custom slots as settings keep them.
struct CustomColors {
    std::array<uint32_t, kCustomColorCount> colors{};
    std::array<bool, kCustomColorCount> filled{};

    bool operator==(const CustomColors&) const = default;
};

// Into the first empty slot; when all are filled the oldest (slot 0) is dropped and the rest move down one.
void AddCustomColor(CustomColors& slots, ColorValue color);

// Rows of the swatch panel: 0 theme colours, 1-5 their tints and shades by step, 6 standard, 7 custom.
inline constexpr int kThemeRow = 0;
inline constexpr int kStandardRow = 6;
inline constexpr int kCustomRow = 7;
inline constexpr int kSwatchRows = 8;

// Label bands: "테마 색", "표준 색", "사용자 지정 색".
inline constexpr int kSwatchLabelCount = 3;

struct SwatchBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const SwatchBox&) const = default;
};

struct SwatchLayout {
    int gap = 4;
    int width = 0;  // of one swatch
    int height = 16;
    int labelHeight = 22;
    std::array<int, kSwatchRows> rowTop{};
    std::array<int, kSwatchLabelCount> labelTop{};
};

[[nodiscard]] SwatchLayout LayoutSwatches(int panelWidth, int dpi);
[[nodiscard]] SwatchBox SwatchRect(const SwatchLayout& layout, int row, int column);

struct SwatchHit {
    int row = -1;
    int column = -1;
};

// The swatch under a point of the panel; none in a gap, a label band or past the last column.
[[nodiscard]] SwatchHit HitTestSwatch(const SwatchLayout& layout, int x, int y);

// The colour a swatch shows; none for an empty custom slot.
[[nodiscard]] std::optional<ColorValue> SwatchColor(int row, int column, int theme, const CustomColors& custom);

}  // namespace prm::color
