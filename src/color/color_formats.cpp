#include "color/color_formats.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "base/text_units.h"
#include "storage/settings.h"

namespace prm::color {
namespace {

constexpr std::array<std::u16string_view, kFormatCount> kFormatNames = {u"HTML", u"html", u"RGB()", u"C++", u"Delphi"};

int HexDigit(char16_t unit) {
    if (unit >= u'0' && unit <= u'9') {
        return unit - u'0';
    }
    if (unit >= u'a' && unit <= u'f') {
        return unit - u'a' + 10;
    }
    if (unit >= u'A' && unit <= u'F') {
        return unit - u'A' + 10;
    }
    return -1;
}

}  // namespace

int ClampColorFormat(int format) {
    return std::clamp(format, 0, kFormatCount - 1);
}

std::u16string_view ColorFormatName(int format) {
    return format >= 0 && format < kFormatCount ? kFormatNames[format] : std::u16string_view();
}

std::u16string FormatColorCode(ColorValue color, int format, bool includeHash) {
    const RgbValue c = ColorComponents(color);
    const char* hash = includeHash ? "#" : "";
    char text[32] = {};
    int length = 0;
    switch (format) {
        case kFormatHtmlUpper:
            length = std::snprintf(text, sizeof text, "%s%02X%02X%02X", hash, c.r, c.g, c.b);
            break;
        case kFormatHtmlLower:
            length = std::snprintf(text, sizeof text, "%s%02x%02x%02x", hash, c.r, c.g, c.b);
            break;
        case kFormatRgbFunction:
            length = std::snprintf(text, sizeof text, "RGB(%d,%d,%d)", c.r, c.g, c.b);
            break;
        case kFormatCpp:
            length = std::snprintf(text, sizeof text, "0x00%02X%02X%02X", c.b, c.g, c.r);
            break;
        case kFormatDelphi:
            length = std::snprintf(text, sizeof text, "$00%02X%02X%02X", c.b, c.g, c.r);
            break;
        default:
            return {};
    }
    return std::u16string(text, text + std::max(length, 0));
}

std::u16string CopyColorCode(ColorValue color, const storage::AppSettings& settings) {
    return FormatColorCode(color, ClampColorFormat(settings.colorFormat), settings.colorIncludeHash);
}

bool ParseHexColor(std::u16string_view text, ColorValue& color) {
    std::u16string digits;
    for (const char16_t unit : text) {
        if (base::IsWhiteSpace(unit)) {
            continue;
        }
        // "#" and six digits at most; anything longer fails without copying the rest.
        if (digits.size() == 7) {
            return false;
        }
        digits += unit;
    }
    if (!digits.empty() && digits.front() == u'#') {
        digits.erase(0, 1);
    }
    if (digits.size() == 3) {
        digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
    }
    if (digits.size() != 6) {
        return false;
    }
    uint32_t rgb = 0;
    for (const char16_t unit : digits) {
        const int digit = HexDigit(unit);
        if (digit < 0) {
            return false;
        }
        rgb = rgb << 4 | static_cast<uint32_t>(digit);
    }
    // Typed as RRGGBB; stored with red in the low byte.
    color = MakeColor(static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF));
    return true;
}

}  // namespace prm::color
