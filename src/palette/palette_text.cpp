#include "palette/palette_text.h"

#include <algorithm>
#include <cstdio>

#include "base/text_units.h"

namespace prm::palette {
namespace {

void AppendLabel(char32_t codePoint, std::u16string& out) {
    char label[16];
    const int length =
        std::snprintf(label, sizeof label, codePoint > 0xFFFF ? "U+%05X" : "U+%04X", static_cast<unsigned>(codePoint));
    out.append(label, label + length);
}

}  // namespace

std::u16string CodePointLabel(std::u16string_view text, int maxCount) {
    std::u16string out;
    int written = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (written >= maxCount) {
            out += u" …";
            break;
        }
        const base::CodePointAt at = base::DecodeCodePoint(text, i);
        if (written > 0) {
            out += u' ';
        }
        AppendLabel(at.codePoint, out);
        ++written;
        i += at.units;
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
