#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "expander/abbrev_forms.h"
#include "expander/snippet.h"

namespace prm::expander {

// Two snippets whose abbreviations cannot work side by side in one input mode.
struct RuleConflict {
    size_t first = 0;  // for an inner conflict: the shorter abbreviation, which fires while `second` is typed
    size_t second = 0;
    bool sameInput = false;   // both produce the same input; otherwise first's input lies inside second's
    bool caseOnly = false;    // only because upper and lower case are treated alike
    bool hangulList = false;  // found among the Korean-mode inputs (else English-mode)
    std::u16string firstForm;
    std::u16string secondForm;

    bool operator==(const RuleConflict&) const = default;
};

// Every conflict per input list: the English-mode list first, then the Korean-mode one; within a list ordered by
// the first snippet, then the second. Snippets with an empty abbreviation take no part. Indices are positions in
// `list`.
std::vector<RuleConflict> FindConflicts(std::span<const Snippet> list, bool ignoreCase);

// FindConflicts without repeats: a pair that collides in both input lists is reported once, where first found.
std::vector<RuleConflict> ListConflicts(std::span<const Snippet> list, bool ignoreCase);

// ListConflicts(list, ignoreCase).size(), counted without listing them: a damaged or crafted list of many equal
// abbreviations has a number of conflicting pairs that grows with the square of its length.
uint64_t CountListedConflicts(std::span<const Snippet> list, bool ignoreCase);

// One byte per snippet: bit 0 held in English mode, bit 1 held in Korean mode (a snippet in any conflict of that
// list). Computed without listing the conflicts, so a list full of duplicates costs no more than a clean one.
std::vector<uint8_t> ConflictMask(std::span<const Snippet> list, bool ignoreCase);

// The same from forms already computed, one per snippet in list order; a snippet that takes no part (empty
// abbreviation) has default forms.
std::vector<uint8_t> ConflictMaskOfForms(std::span<const AbbrevForms> forms, bool ignoreCase);

// At most ten lines, one per conflict in order, then "… 외 N건" for the rest.
std::u16string ConflictReport(std::span<const Snippet> list, std::span<const RuleConflict> conflicts);

}  // namespace prm::expander
