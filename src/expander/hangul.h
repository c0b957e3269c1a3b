#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace prm::expander {

// Translation between Hangul and the letter keys of the 2-beolsik layout, so an abbreviation is recognised
// whichever input mode it is typed in. Pure functions of their text; the platform's input method is never asked.
// All jamo are compatibility jamo (U+3131–U+3163).

// The key that types one jamo: the seven shifted jamo (ㄲ ㄸ ㅃ ㅆ ㅉ ㅒ ㅖ) give their upper-case letter, a jamo of
// the unshifted layout its lower-case letter, anything else (compound jamo included) none.
std::optional<char16_t> JamoKey(char16_t jamo);

// Appends the keys of one compatibility jamo to `out`: a compound vowel or compound final gives the keys of its two
// parts (ㅘ → hk, ㄺ → fr). False, with `out` unchanged, when the jamo has no key.
[[nodiscard]] bool JamoToKeys(char16_t jamo, std::u16string& out);

// The key letters that type `text` in Korean mode; characters that are not Hangul pass through unchanged. False
// when a character cannot be typed on the 2-beolsik keys (conjoining jamo, archaic letters); `out` is then
// meaningless.
[[nodiscard]] bool HangulToKeys(std::u16string_view text, std::u16string& out);

// The Hangul the Korean input method composes when the keys in `text` are typed. This follows the automaton's
// fixed rules (two consonants never join without a vowel, a vowel without an initial stays a lone jamo), not a
// general input method; code units that are no key pass through and end the syllable.
std::u16string KeysToHangul(std::u16string_view text);

}  // namespace prm::expander
