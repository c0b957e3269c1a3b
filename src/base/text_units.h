#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace prm::base {

constexpr bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

constexpr bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

constexpr bool IsSurrogate(char32_t codePoint) {
    return codePoint >= 0xD800 && codePoint <= 0xDFFF;
}

// One character of UTF-16 text: a high surrogate followed by a low one is a single code point of two units; any
// other unit, an unpaired surrogate included, stands for itself.
struct CodePointAt {
    char32_t codePoint;
    size_t units;  // 1 or 2
};

// The character starting at `at` (which must be inside the text).
CodePointAt DecodeCodePoint(std::u16string_view text, size_t at);

// Units of the last character: 2 when the text ends in a surrogate pair, 1 otherwise, 0 for empty text.
size_t LastCharacterUnits(std::u16string_view text);

// Appends a code point (U+0000–U+10FFFF) as one or two units.
void AppendCodePoint(std::u16string& out, char32_t codePoint);

// The longest prefix of at most maxUnits units that does not end between the two halves of a surrogate pair.
[[nodiscard]] std::u16string_view CutAtUnitLimit(std::u16string_view text, size_t maxUnits);

// True when any code unit is a Hangul syllable, a compatibility jamo or filler/archaic letter (U+3131–U+318E) or
// a conjoining jamo (U+1100–U+11FF).
bool ContainsHangul(std::u16string_view text);

// A high surrogate followed by a low surrogate counts as one; every other code unit, unpaired surrogates
// included, counts as one.
size_t CountCodePoints(std::u16string_view text);

// Only A–Z are changed: case rules beyond ASCII differ between platforms and would make matching depend on them.
char16_t AsciiLower(char16_t unit);
std::u16string AsciiLower(std::u16string_view text);

// The first n code units of a and b are equal after mapping A–Z to a–z on both sides. False when either is
// shorter than n.
bool AsciiEqualsIgnoreCase(std::u16string_view a, std::u16string_view b, size_t n);

// `text` ends with `tail`; with ignoreCase, A–Z and a–z count as the same letter (nothing else is folded).
bool EndsWith(std::u16string_view text, std::u16string_view tail, bool ignoreCase);

// The Unicode White_Space property (U+3000 included), fixed here rather than taken from the C library so the
// answer is the same on every platform.
bool IsWhiteSpace(char16_t unit);

// The decimal digits of a number, for messages (the C library's formatting would follow the locale).
std::u16string DecimalText(uint64_t value);

// The text without White_Space units at either end.
[[nodiscard]] std::u16string_view TrimWhiteSpace(std::u16string_view text);

}  // namespace prm::base
