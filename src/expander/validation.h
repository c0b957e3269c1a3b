#pragma once

#include <string>

#include "expander/snippet.h"

namespace prm::expander {

// The manager field that receives the focus after a refused save.
enum class SnippetField { None, Abbreviation, Body, Description, KoreanMapping };

inline constexpr size_t kMaxValidAbbreviationUnits = 64;
inline constexpr size_t kMaxValidDescriptionUnits = 200;

struct SnippetValidation {
    bool ok = true;
    std::u16string message;  // the full status-line text, "저장하지 않음: " included; empty when ok
    SnippetField field = SnippetField::None;
};

// Normalises the description in place (CR, LF and TAB become spaces, so it is always one line), then returns the
// first rule the snippet breaks. Nothing is accepted that the payload reader would later refuse.
SnippetValidation ValidateSnippet(Snippet& snippet);

}  // namespace prm::expander
