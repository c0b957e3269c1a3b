#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "expander/conflicts.h"
#include "expander/locked_match.h"
#include "expander/matcher.h"
#include "expander/rules.h"
#include "expander/snippet.h"

// The conflict search and the matcher exactly as first designed (every pair, every rule), kept as oracles for
// the indexed versions: both must give the same results in the same order.
namespace prm::expander::literal {

std::vector<RuleConflict> FindConflicts(std::span<const Snippet> list, bool ignoreCase);
std::vector<RuleConflict> ListConflicts(std::span<const Snippet> list, bool ignoreCase);
std::vector<uint8_t> ConflictMask(std::span<const Snippet> list, bool ignoreCase);
MatchResult MatchRules(const RuleSet& rules, std::u16string_view typedText, std::u16string_view typedKeys);
// The locked set's matching as first designed: every entry of the text's length, one digest each.
int64_t MatchCheckEntry(const RuleSet& rules, std::u16string_view text, bool english);
LockedDetection DetectLocked(const RuleSet& rules, std::u16string_view typedText, std::u16string_view typedKeys);

}  // namespace prm::expander::literal
