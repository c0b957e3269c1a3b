#include "base/text_units.h"

#include <algorithm>

namespace prm::base {

bool ContainsHangul(std::u16string_view text) {
    return std::any_of(text.begin(), text.end(), [](char16_t u) {
        return (u >= 0xAC00 && u <= 0xD7A3) || (u >= 0x3131 && u <= 0x318E) || (u >= 0x1100 && u <= 0x11FF);
    });
}

CodePointAt DecodeCodePoint(std::u16string_view text, size_t at) {
    const char16_t unit = text[at];
    if (IsHighSurrogate(unit) && at + 1 < text.size() && IsLowSurrogate(text[at + 1])) {
        return {0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[at + 1] - 0xDC00), 2};
    }
    return {unit, 1};
}

size_t LastCharacterUnits(std::u16string_view text) {
    const size_t n = text.size();
    if (n >= 2 && IsLowSurrogate(text[n - 1]) && IsHighSurrogate(text[n - 2])) {
        return 2;
    }
    return n == 0 ? 0 : 1;
}

void AppendCodePoint(std::u16string& out, char32_t codePoint) {
    if (codePoint >= 0x10000) {
        codePoint -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(codePoint));
    }
}

std::u16string_view CutAtUnitLimit(std::u16string_view text, size_t maxUnits) {
    if (text.size() <= maxUnits) {
        return text;
    }
    size_t cut = maxUnits;
    if (cut > 0 && IsHighSurrogate(text[cut - 1]) && IsLowSurrogate(text[cut])) {
        --cut;
    }
    return text.substr(0, cut);
}

size_t CountCodePoints(std::u16string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); i += DecodeCodePoint(text, i).units) {
        ++count;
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

bool EndsWith(std::u16string_view text, std::u16string_view tail, bool ignoreCase) {
    if (tail.size() > text.size()) {
        return false;
    }
    const std::u16string_view end = text.substr(text.size() - tail.size());
    return ignoreCase ? AsciiEqualsIgnoreCase(end, tail, tail.size()) : end == tail;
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

std::u16string DecimalText(uint64_t value) {
    std::u16string digits;
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
        value /= 10;
    } while (value != 0);
    return digits;
}

std::u16string_view TrimWhiteSpace(std::u16string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsWhiteSpace(text[begin])) {
        ++begin;
    }
    while (end > begin && IsWhiteSpace(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

}  // namespace prm::base
