#pragma once

#include <string>
#include <string_view>

namespace prm::expander {

// The ways an abbreviation can arrive at the keyboard; derived from the abbreviation and its mapping flag, never
// stored.
struct AbbrevForms {
    std::u16string keyText;      // the 2-beolsik key letters that type it; empty when a character has no key
    std::u16string englishForm;  // what typing keyText shows in English mode (equal to keyText)
    std::u16string hangulForm;   // what typing the same keys shows in Korean mode
    bool englishValid = false;   // recognised in English mode
    bool hangulValid = false;    // recognised in Korean mode

    bool operator==(const AbbrevForms&) const = default;
};

// A Hangul abbreviation always works in Korean mode and in English mode only with the mapping on; one without
// Hangul always works in English mode and in Korean mode only with the mapping on.
AbbrevForms ComputeAbbrevForms(std::u16string_view abbreviation, bool koreanMapping);

// The manager's line under the abbreviation field ("인식되는 입력: …"); empty when neither mode is valid.
std::u16string RecognisedInputText(const AbbrevForms& forms);

// What the manager shows under the abbreviation field: RecognisedInputText, or, when the mapping is on for a
// Hangul abbreviation that cannot be typed on the 2-beolsik keys, why the mapping cannot work.
std::u16string AbbreviationInputLine(std::u16string_view abbreviation, bool koreanMapping);

}  // namespace prm::expander
