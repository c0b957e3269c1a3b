#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "expander/rules.h"

namespace prm::expander {

struct MatchResult {
    size_t length = 0;          // units of the matched key at the end of the history; 0: no match
    int64_t englishIndex = -1;  // snippet matched in English mode, or -1
    int64_t hangulIndex = -1;   // snippet matched in Korean mode (key letters or a text rule), or -1
    bool textHit = false;       // a text rule matched at that length

    [[nodiscard]] bool Matched() const { return length > 0; }
    bool operator==(const MatchResult&) const = default;
};

// Finds the abbreviation that the typed history ends with, for a normal rule set: the longest key wins, and among
// keys of that length the earliest rule of each mode. A locked set never matches here (it is matched by its
// digests). Costs at most the longest key in steps per trie, independent of the number of rules, so the key
// handler can call it on every keystroke.
MatchResult MatchRules(const RuleSet& rules, std::u16string_view typedText, std::u16string_view typedKeys);

}  // namespace prm::expander
