#include "base/utf8.h"

#include "base/secure_wipe.h"
#include "base/text_units.h"

namespace prm::base {

namespace {

// Appends to `result`, which holds room for every unit, so it never moves and leaves no copy behind.
bool Convert(std::span<const uint8_t> bytes, std::u16string& result) {
    size_t i = 0;
    const size_t n = bytes.size();
    while (i < n) {
        const uint8_t b0 = bytes[i];
        if (b0 < 0x80) {
            result.push_back(b0);
            ++i;
            continue;
        }
        size_t length = 0;
        uint32_t cp = 0;
        uint32_t minimum = 0;
        if ((b0 & 0xE0) == 0xC0) {
            length = 2;
            cp = b0 & 0x1F;
            minimum = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            length = 3;
            cp = b0 & 0x0F;
            minimum = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            length = 4;
            cp = b0 & 0x07;
            minimum = 0x10000;
        } else {
            return false;
        }
        if (n - i < length) {
            return false;
        }
        for (size_t k = 1; k < length; ++k) {
            const uint8_t b = bytes[i + k];
            if ((b & 0xC0) != 0x80) {
                return false;
            }
            cp = (cp << 6) | (b & 0x3F);
        }
        if (cp < minimum || cp > 0x10FFFF || IsSurrogate(cp)) {
            return false;
        }
        AppendCodePoint(result, cp);
        i += length;
    }
    return true;
}

}  // namespace

bool Utf8ToUtf16(std::span<const uint8_t> bytes, std::u16string& out) {
    std::u16string result;
    result.reserve(bytes.size());
    const bool converted = Convert(bytes, result);
    if (converted) {
        out.swap(result);
    }
    // The text may be a password or a snippet body: what a failure had converted so far, or what `out` held
    // before, is wiped before its memory is freed.
    WipeString(result);
    return converted;
}

bool Utf8ToUtf16(std::string_view text, std::u16string& out) {
    return Utf8ToUtf16(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), out);
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (size_t i = 0; i < text.size();) {
        const CodePointAt at = DecodeCodePoint(text, i);
        i += at.units;
        uint32_t cp = at.codePoint;
        if (IsSurrogate(cp)) {
            cp = 0xFFFD;
        }
        char bytes[4];
        out.append(bytes, EncodeUtf8(cp, bytes));
    }
    return out;
}

size_t EncodeUtf8(char32_t codePoint, char* out) {
    if (codePoint < 0x80) {
        out[0] = static_cast<char>(codePoint);
        return 1;
    }
    if (codePoint < 0x800) {
        out[0] = static_cast<char>(0xC0 | (codePoint >> 6));
        out[1] = static_cast<char>(0x80 | (codePoint & 0x3F));
        return 2;
    }
    if (codePoint < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (codePoint >> 12));
        out[1] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (codePoint & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (codePoint >> 18));
    out[1] = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (codePoint & 0x3F));
    return 4;
}

std::u16string AsciiToUtf16(std::string_view text) {
    return std::u16string(text.begin(), text.end());
}

}  // namespace prm::base
