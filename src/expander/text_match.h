#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "expander/rules.h"

namespace prm::expander {

struct FormAtEnd {
    int64_t index = -1;   // snippet of the rule set, or -1
    std::u16string tail;  // the last (form length) characters of the text

    FormAtEnd() = default;
    FormAtEnd(FormAtEnd&&) noexcept = default;
    FormAtEnd& operator=(FormAtEnd&&) noexcept = default;
    ~FormAtEnd();
};

// The abbreviation form that the text read from a field ends with: the longest English or Korean form of more
// than one code unit, not held in its mode; on equal length the earlier snippet, and within one snippet the
// English form. English forms compare without ASCII case under ignore-case.
[[nodiscard]] FormAtEnd FindFormAtEnd(const RuleSet& ruleSet, std::u16string_view text);

// The text-match pre-check of a typed character: some abbreviation ending in it is longer than the history, so
// only the field's own text can decide.
[[nodiscard]] bool HistoryTooShort(const RuleSet& ruleSet,
                                   std::u16string_view typedText,
                                   std::u16string_view typedKeys);

}  // namespace prm::expander
