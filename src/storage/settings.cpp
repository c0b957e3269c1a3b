#include "storage/settings.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "base/utf8.h"

namespace prm::storage {

namespace {

bool IsSpace(char16_t c) {
    // The C library's isspace set, fixed here so the result never depends on a locale.
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

// Leading white space and one optional sign, as strtoll and strtoul read them; returns where the digits start.
size_t SkipBlanksAndSign(std::u16string_view text, bool& negative) {
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) {
        ++i;
    }
    negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    return i;
}

// Signed decimal, saturating at the 64-bit range; no digits read as 0.
int64_t ParseDecimal(std::u16string_view text) {
    bool negative = false;
    size_t i = SkipBlanksAndSign(text, negative);
    uint64_t magnitude = 0;
    bool overflow = false;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        const uint64_t digit = text[i] - u'0';
        if (magnitude > (UINT64_MAX - digit) / 10) {
            overflow = true;
        } else {
            magnitude = magnitude * 10 + digit;
        }
    }
    const uint64_t limit = negative ? uint64_t(INT64_MAX) + 1 : uint64_t(INT64_MAX);
    if (overflow || magnitude > limit) {
        return negative ? INT64_MIN : INT64_MAX;
    }
    return negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
}

// Unsigned 32-bit hexadecimal with optional sign and "0x", saturating at 0xFFFFFFFF (strtoul's behaviour).
uint32_t ParseHex32(std::u16string_view text) {
    bool negative = false;
    size_t i = SkipBlanksAndSign(text, negative);
    auto hexDigit = [](char16_t c) -> int {
        if (c >= u'0' && c <= u'9')
            return c - u'0';
        if (c >= u'a' && c <= u'f')
            return c - u'a' + 10;
        if (c >= u'A' && c <= u'F')
            return c - u'A' + 10;
        return -1;
    };
    // Like strtoul, "0x" counts as a prefix only when a hexadecimal digit follows it.
    if (i + 2 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X') &&
        hexDigit(text[i + 2]) >= 0) {
        i += 2;
    }
    uint64_t value = 0;
    bool overflow = false;
    for (; i < text.size() && hexDigit(text[i]) >= 0; ++i) {
        value = value * 16 + hexDigit(text[i]);
        if (value > UINT32_MAX) {
            overflow = true;
            value = UINT32_MAX;
        }
    }
    if (overflow) {
        return UINT32_MAX;
    }
    const uint32_t result = static_cast<uint32_t>(value);
    return negative ? 0u - result : result;
}

template <typename F>
void ForEachFixedField(AppSettings& s, F&& visit) {
    visit(u"Version", s.version);
    visit(u"PaletteHotkeyMods", s.paletteHotkeyMods);
    visit(u"PaletteHotkeyVk", s.paletteHotkeyVk);
    visit(u"ColorHotkeyMods", s.colorHotkeyMods);
    visit(u"ColorHotkeyVk", s.colorHotkeyVk);
    visit(u"ColorWorkspaceHotkeyMods", s.colorWorkspaceHotkeyMods);
    visit(u"ColorWorkspaceHotkeyVk", s.colorWorkspaceHotkeyVk);
    visit(u"TopmostHotkeyMods", s.topmostHotkeyMods);
    visit(u"TopmostHotkeyVk", s.topmostHotkeyVk);
    visit(u"ReverseClick", s.reverseClick);
    visit(u"PaletteAutoClose", s.paletteAutoClose);
    visit(u"PaletteTopmost", s.paletteTopmost);
    visit(u"PaletteX", s.paletteX);
    visit(u"PaletteY", s.paletteY);
    visit(u"PaletteW", s.paletteW);
    visit(u"PaletteH", s.paletteH);
    visit(u"LastCategory", s.lastCategory);
    visit(u"ColorFormat", s.colorFormat);
    visit(u"ColorIncludeHash", s.colorIncludeHash);
    visit(u"ColorCopyOnly", s.colorCopyOnly);
    visit(u"ColorTheme", s.colorTheme);
    visit(u"LegacyImportHandled", s.legacyImportHandled);
    visit(u"SymbolSpacesTrimmed", s.symbolSpacesTrimmed);
    visit(u"MiniMuteMods", s.miniMuteMods);
    visit(u"MiniMuteVk", s.miniMuteVk);
    visit(u"MiniTopMods", s.miniTopMods);
    visit(u"MiniTopVk", s.miniTopVk);
    visit(u"MiniSearchMods", s.miniSearchMods);
    visit(u"MiniSearchVk", s.miniSearchVk);
    visit(u"MiniCaptureMods", s.miniCaptureMods);
    visit(u"MiniCaptureVk", s.miniCaptureVk);
    visit(u"ClockWheelVolume", s.clockWheelVolume);
    visit(u"SnippetTextMatch", s.snippetTextMatch);
    visit(u"SnippetIgnoreCase", s.snippetIgnoreCase);
    visit(u"TrayStart", s.trayStart);
}

void Assign(int32_t& field, int64_t value) {
    field = static_cast<int32_t>(static_cast<uint32_t>(value));
}
void Assign(uint32_t& field, int64_t value) {
    field = static_cast<uint32_t>(value);
}
void Assign(bool& field, int64_t value) {
    field = value != 0;
}

std::string Format(int32_t value) {
    return std::to_string(value);
}
std::string Format(uint32_t value) {
    return std::to_string(value);
}
std::string Format(bool value) {
    return value ? "1" : "0";
}

void ApplyLine(std::u16string_view key, std::u16string_view value, AppSettings& s, bool& sawVersion) {
    bool matched = false;
    // Fixed keys first; the Mini keys are in the table too, which matches the same names in the same order.
    ForEachFixedField(s, [&](std::u16string_view name, auto& field) {
        if (!matched && key == name) {
            Assign(field, ParseDecimal(value));
            matched = true;
        }
    });
    if (matched) {
        if (key == u"Version") {
            sawVersion = true;
        }
        return;
    }
    constexpr std::u16string_view kCustom = u"CustomColor";
    if (key.substr(0, kCustom.size()) == kCustom) {
        int64_t index = ParseDecimal(key.substr(kCustom.size()));
        if (index < INT32_MIN)
            index = INT32_MIN;
        if (index > INT32_MAX)
            index = INT32_MAX;
        if (index < 0 || index > 9) {
            return;
        }
        if (value.empty() || value == u"-") {
            s.customColorSet[index] = false;
            s.customColors[index] = 0;
        } else {
            s.customColorSet[index] = true;
            s.customColors[index] = ParseHex32(value) & kColorMask;
        }
    }
}

}  // namespace

bool ParseSettingsText(std::span<const uint8_t> bytes, AppSettings& settings) {
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        bytes = bytes.subspan(3);
    }
    std::u16string text;
    if (!base::Utf8ToUtf16(bytes, text)) {
        return false;
    }
    bool sawVersion = false;
    std::u16string_view rest(text);
    while (true) {
        const size_t lf = rest.find(u'\n');
        std::u16string_view line = rest.substr(0, lf);
        if (!line.empty() && line.back() == u'\r') {
            line.remove_suffix(1);
        }
        const size_t eq = line.find(u'=');
        if (eq != std::u16string_view::npos) {
            ApplyLine(line.substr(0, eq), line.substr(eq + 1), settings, sawVersion);
        }
        if (lf == std::u16string_view::npos) {
            break;
        }
        rest.remove_prefix(lf + 1);
    }
    if (settings.colorFormat < 0 || settings.colorFormat > 4) {
        settings.colorFormat = 0;
    }
    if (settings.lastCategory < 0 || settings.lastCategory > 7) {
        settings.lastCategory = 0;
    }
    return sawVersion;
}

std::vector<uint8_t> SerializeSettings(const AppSettings& settings) {
    AppSettings copy = settings;
    copy.version = 2;
    std::string out = "; 파로민 일반 설정 (텍스트 대치·기호 문구는 여기에 저장하지 않습니다)\r\n";
    ForEachFixedField(copy, [&](std::u16string_view name, auto& field) {
        out += base::Utf16ToUtf8(name);
        out += '=';
        out += Format(field);
        out += "\r\n";
    });
    for (int i = 0; i < 10; ++i) {
        char line[40];
        if (copy.customColorSet[i]) {
            std::snprintf(line, sizeof line, "CustomColor%d=%06X\r\n", i, copy.customColors[i] & kColorMask);
        } else {
            std::snprintf(line, sizeof line, "CustomColor%d=-\r\n", i);
        }
        out += line;
    }
    return std::vector<uint8_t>(out.begin(), out.end());
}

}  // namespace prm::storage
