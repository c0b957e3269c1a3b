#include "expander/text_units.h"

#include <algorithm>

namespace prm::expander {

bool ContainsHangul(std::u16string_view text) {
    return std::any_of(text.begin(), text.end(), [](char16_t u) {
        return (u >= 0xAC00 && u <= 0xD7A3) || (u >= 0x3131 && u <= 0x318E) || (u >= 0x1100 && u <= 0x11FF);
    });
}

size_t CountCodePoints(std::u16string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i, ++count) {
        if (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            ++i;
        }
    }
    return count;
}

char16_t AsciiLower(char16_t unit) {
    return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
}

std::u16string AsciiLower(std::u16string_view text) {
    std::u16string lowered(text);
    for (char16_t& unit : lowered) {
        unit = AsciiLower(unit);
    }
    return lowered;
}

bool AsciiEqualsIgnoreCase(std::u16string_view a, std::u16string_view b, size_t n) {
    if (a.size() < n || b.size() < n) {
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

bool IsWhiteSpace(char16_t unit) {
    switch (unit) {
        case 0x0009:
        case 0x000A:
        case 0x000B:
        case 0x000C:
        case 0x000D:
        case 0x0020:
        case 0x0085:
        case 0x00A0:
        case 0x1680:
        case 0x2028:
        case 0x2029:
        case 0x202F:
        case 0x205F:
        case 0x3000:
            return true;
        default:
            return unit >= 0x2000 && unit <= 0x200A;
    }
}

}  // namespace prm::expander
