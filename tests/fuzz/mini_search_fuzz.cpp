#include <cstddef>
#include <cstdint>
#include <string>

#include "base/text_units.h"
#include "base/utf8.h"
#include "mini/search_rules.h"

// Any selected text: the address holds only unreserved characters and upper-case escapes after the fixed prefix,
// and its escapes decode to exactly the UTF-8 of the text's first 2000 units (a pair never split, a lone surrogate
// as U+FFFD). Trimming leaves no White_Space at either end.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string text(size / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i) {
        text[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    }
    const std::u16string_view prefix = u"https://h/search?q=";
    const std::u16string address = prm::mini::BuildSearchAddress(u"h", text);
    if (address.compare(0, prefix.size(), prefix) != 0) {
        __builtin_trap();
    }
    std::string decoded;
    const auto hex = [](char16_t unit) -> int {
        if (unit >= u'0' && unit <= u'9') {
            return unit - u'0';
        }
        if (unit >= u'A' && unit <= u'F') {
            return unit - u'A' + 10;
        }
        return -1;
    };
    for (size_t i = prefix.size(); i < address.size(); ++i) {
        const char16_t unit = address[i];
        if (unit == u'%') {
            if (i + 2 >= address.size()) {
                __builtin_trap();
            }
            const int high = hex(address[i + 1]);
            const int low = hex(address[i + 2]);
            if (high < 0 || low < 0) {
                __builtin_trap();
            }
            decoded.push_back(static_cast<char>(high * 16 + low));
            i += 2;
            continue;
        }
        const bool unreserved = (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z') ||
                                (unit >= u'0' && unit <= u'9') || unit == u'-' || unit == u'.' || unit == u'_' ||
                                unit == u'~';
        if (!unreserved) {
            __builtin_trap();
        }
        decoded.push_back(static_cast<char>(unit));
    }
    const std::u16string_view cut = prm::base::CutAtUnitLimit(text, prm::mini::kSearchTextLimit);
    if (decoded != prm::base::Utf16ToUtf8(cut) || cut.size() + 1 < std::min(text.size(), prm::mini::kSearchTextLimit)) {
        __builtin_trap();
    }
    const std::u16string_view trimmed = prm::mini::TrimSelection(text);
    if (!trimmed.empty() && (prm::base::IsWhiteSpace(trimmed.front()) || prm::base::IsWhiteSpace(trimmed.back()))) {
        __builtin_trap();
    }
    return 0;
}
