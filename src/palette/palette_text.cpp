#include "palette/palette_text.h"

#include <algorithm>
#include <cstdio>

namespace prm::palette {
namespace {

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void AppendLabel(char32_t codePoint, std::u16string& out) {
    char label[16];
    const int length =
        std::snprintf(label, sizeof label, codePoint > 0xFFFF ? "U+%05X" : "U+%04X", static_cast<unsigned>(codePoint));
    out.append(label, label + length);
}

}  // namespace

std::u16string_view CutUtf16(std::u16string_view text, size_t maxUnits) {
    if (text.size() <= maxUnits) {
        return text;
    }
    size_t cut = maxUnits;
    if (cut > 0 && IsHighSurrogate(text[cut - 1]) && IsLowSurrogate(text[cut])) {
        --cut;
    }
    return text.substr(0, cut);
}

std::u16string CodePointLabel(std::u16string_view text, int maxCount) {
    std::u16string out;
    int written = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (written >= maxCount) {
            out += u" …";
            break;
        }
        char32_t codePoint = text[i];
        size_t units = 1;
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            codePoint = 0x10000 + (static_cast<char32_t>(text[i]) - 0xD800) * 0x400 + (text[i + 1] - 0xDC00);
            units = 2;
        }
        if (written > 0) {
            out += u' ';
        }
        AppendLabel(codePoint, out);
        ++written;
        i += units;
    }
    return out;
}

std::u16string ItemDisplayText(std::u16string_view text) {
    const bool blanksOnly = !text.empty() && std::all_of(text.begin(), text.end(), [](char16_t unit) {
        return unit == u' ' || unit == u'\t' || unit == u'\u3000';
    });
    if (blanksOnly) {
        return std::u16string(std::min<size_t>(text.size(), 4), u'\u2423');
    }
    std::u16string out;
    out.reserve(text.size());
    for (const char16_t unit : text) {
        if (unit == u'\n') {
            out += u'\u21B5';
        } else if (unit != u'\r') {
            out += unit;
        }
    }
    return out;
}

}  // namespace prm::palette
