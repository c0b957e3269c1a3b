#include "mini/search_rules.h"

#include <span>

#include "base/secure_wipe.h"
#include "base/text_units.h"
#include "base/utf8.h"

#ifndef PRM_SEARCH_HOST
#define PRM_SEARCH_HOST "www.google.com"
#endif

namespace prm::mini {

namespace {

constexpr std::u16string_view kTerminalClasses[] = {
    u"ConsoleWindowClass",  u"CASCADIA_HOSTING_WINDOW_CLASS", u"PseudoConsoleWindow", u"mintty", u"PuTTY",
    u"VirtualConsoleClass",
};
constexpr std::u16string_view kTerminalClassPrefixes[] = {u"PuTTY", u"KiTTY"};
constexpr std::u16string_view kTerminalProgramPrefixes[] = {
    u"mintty",          u"putty",       u"kitty",  u"mobaxterm", u"conemu",   u"alacritty", u"wezterm",
    u"windowsterminal", u"openconsole", u"xshell", u"securecrt", u"ttermpro", u"tabby",
};
constexpr std::u16string_view kTerminalPrograms[] = {u"hyper.exe", u"warp.exe", u"rio.exe"};

// Class names are read into a 128-unit buffer, so only that much of a name takes part.
constexpr size_t kClassNameLimit = 128;

bool EqualsIgnoreCase(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() && base::AsciiEqualsIgnoreCase(a, b, a.size());
}

bool StartsWithIgnoreCase(std::u16string_view text, std::u16string_view prefix) {
    return base::AsciiEqualsIgnoreCase(text, prefix, prefix.size());
}

// Window classes and program names are recognised the same way: the whole name, or its start, A–Z folded.
bool NamedOrPrefixed(std::u16string_view name,
                     std::span<const std::u16string_view> names,
                     std::span<const std::u16string_view> prefixes) {
    for (std::u16string_view whole : names) {
        if (EqualsIgnoreCase(name, whole)) {
            return true;
        }
    }
    for (std::u16string_view prefix : prefixes) {
        if (StartsWithIgnoreCase(name, prefix)) {
            return true;
        }
    }
    return false;
}

constexpr std::u16string_view kHexDigits = u"0123456789ABCDEF";

bool IsUnreserved(uint8_t byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
           byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

// Walks the text a character at a time, handing each character's UTF-8 bytes to `emit`.
template <typename Emit>
void ForEachUtf8Byte(std::u16string_view text, Emit emit) {
    char bytes[4] = {};
    for (size_t at = 0; at < text.size();) {
        const base::CodePointAt character = base::DecodeCodePoint(text, at);
        at += character.units;
        const char32_t codePoint = base::IsSurrogate(character.codePoint) ? U'\uFFFD' : character.codePoint;
        const size_t length = base::EncodeUtf8(codePoint, bytes);
        for (size_t i = 0; i < length; ++i) {
            emit(static_cast<uint8_t>(bytes[i]));
        }
    }
    base::WipeMemory(bytes, sizeof bytes);
}

}  // namespace

bool IsTerminalWindowClass(std::u16string_view className) {
    return NamedOrPrefixed(className.substr(0, kClassNameLimit), kTerminalClasses, kTerminalClassPrefixes);
}

bool IsTerminalProcess(std::u16string_view imagePath) {
    const size_t slash = imagePath.find_last_of(u'\\');
    const std::u16string_view name = slash == std::u16string_view::npos ? imagePath : imagePath.substr(slash + 1);
    return !name.empty() && NamedOrPrefixed(name, kTerminalPrograms, kTerminalProgramPrefixes);
}

std::u16string_view TrimSelection(std::u16string_view text) {
    return base::TrimWhiteSpace(text);
}

std::u16string BuildSearchAddress(std::u16string_view host, std::u16string_view text) {
    const std::u16string_view cut = base::CutAtUnitLimit(text, kSearchTextLimit);
    constexpr std::u16string_view kScheme = u"https://";
    constexpr std::u16string_view kQuery = u"/search?q=";
    size_t length = kScheme.size() + host.size() + kQuery.size();
    ForEachUtf8Byte(cut, [&](uint8_t byte) { length += IsUnreserved(byte) ? 1 : 3; });
    std::u16string address;
    address.reserve(length);
    address.append(kScheme).append(host).append(kQuery);
    ForEachUtf8Byte(cut, [&](uint8_t byte) {
        if (IsUnreserved(byte)) {
            address.push_back(static_cast<char16_t>(byte));
        } else {
            address.push_back(u'%');
            address.push_back(kHexDigits[byte >> 4]);
            address.push_back(kHexDigits[byte & 0xF]);
        }
    });
    return address;
}

std::u16string_view SearchHost() {
    static const std::u16string host = base::AsciiToUtf16(PRM_SEARCH_HOST);
    return host;
}

std::vector<std::u16string_view> FinalNotices(const CopyOutcome& outcome) {
    std::vector<std::u16string_view> notices;
    switch (outcome.restore) {
        case RestoreResult::kRestored:
            if (outcome.readFailed || (outcome.changedAgain && !outcome.have)) {
                notices.push_back(kNoticeReadFailed);
            }
            break;
        case RestoreResult::kChangedMeanwhile:
            notices.push_back(outcome.have && !outcome.changedAgain ? kNoticeSearchedNotRestored : kNoticeChangedAgain);
            break;
        case RestoreResult::kNoMemory:
            notices.push_back(kNoticeRestoreMemory);
            break;
        case RestoreResult::kOpenFailed:
        case RestoreResult::kEmptyFailed:
            notices.push_back(kNoticeRestoreFailed);
            break;
        case RestoreResult::kPartial:
            notices.push_back(kNoticeRestorePartial);
            break;
    }
    if (!outcome.stillCurrent && outcome.restore == RestoreResult::kRestored) {
        notices.push_back(kNoticeTargetChanged);
    }
    return notices;
}

}  // namespace prm::mini
