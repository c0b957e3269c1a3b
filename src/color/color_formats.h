#pragma once

#include <string>
#include <string_view>

#include "color/color_value.h"

namespace prm::storage {
struct AppSettings;
}

namespace prm::color {

// The code formats, in the order of the stored `ColorFormat` setting.
inline constexpr int kFormatHtmlUpper = 0;    // #12ABEF
inline constexpr int kFormatHtmlLower = 1;    // #12abef
inline constexpr int kFormatRgbFunction = 2;  // RGB(18,171,239)
inline constexpr int kFormatCpp = 3;          // 0x00EFAB12, the COLORREF value
inline constexpr int kFormatDelphi = 4;       // $00EFAB12, the TColor value
inline constexpr int kFormatCount = 5;

// A stored format index below 0 counts as 0, above 4 as 4.
[[nodiscard]] int ClampColorFormat(int format);

// "HTML", "html", "RGB()", "C++", "Delphi"; empty for any other index.
[[nodiscard]] std::u16string_view ColorFormatName(int format);

// The colour as code text. `includeHash` puts "#" before formats 0 and 1 only. Any other index gives an empty text;
// callers clamp first.
[[nodiscard]] std::u16string FormatColorCode(ColorValue color, int format, bool includeHash);

// The code a copy produces under the current settings: `ColorFormat` clamped, `ColorIncludeHash`.
[[nodiscard]] std::u16string CopyColorCode(ColorValue color, const storage::AppSettings& settings);

// A typed hexadecimal code: white space anywhere is ignored, one leading "#" is allowed, three digits are doubled
// (abc → aabbcc); otherwise exactly six hexadecimal digits RRGGBB. Returns false, leaving `color` unchanged,
// for anything else.
[[nodiscard]] bool ParseHexColor(std::u16string_view text, ColorValue& color);

}  // namespace prm::color
