#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace prm::expander {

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

// The Unicode White_Space property (U+3000 included), fixed here rather than taken from the C library so the
// answer is the same on every platform.
bool IsWhiteSpace(char16_t unit);

}  // namespace prm::expander
