#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The core keeps text as UTF-16 in std::u16string; on Windows wchar_t is the same 16-bit unit, so the boundary is
// a reinterpretation, never a conversion.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

namespace prm::base {

inline const wchar_t* Wide(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

inline std::u16string FromWide(const wchar_t* text) {
    return text ? std::u16string(reinterpret_cast<const char16_t*>(text)) : std::u16string();
}

inline std::u16string FromWide(const wchar_t* text, size_t length) {
    return std::u16string(reinterpret_cast<const char16_t*>(text), length);
}

}  // namespace prm::base
