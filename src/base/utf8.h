#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace prm::base {

// Strict UTF-8 → UTF-16: overlong forms, surrogate code points, values above U+10FFFF and truncated sequences
// fail the whole conversion (the caller then treats the input as absent, never as half-read). `out` changes only
// on success; no copy of the text, nor of what `out` held before, is freed unwiped.
[[nodiscard]] bool Utf8ToUtf16(std::span<const uint8_t> bytes, std::u16string& out);
[[nodiscard]] bool Utf8ToUtf16(std::string_view text, std::u16string& out);

// UTF-16 → UTF-8. An unpaired surrogate becomes U+FFFD, so the result is always valid UTF-8.
std::string Utf16ToUtf8(std::u16string_view text);

// Writes the UTF-8 form of one scalar value (not a surrogate, at most U+10FFFF) and returns its length, 1 to 4.
size_t EncodeUtf8(char32_t codePoint, char* out);

// ASCII-only convenience for fixed texts and numbers.
std::u16string AsciiToUtf16(std::string_view text);

}  // namespace prm::base
