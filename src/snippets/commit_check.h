#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "expander/conflicts.h"
#include "expander/snippet.h"

namespace prm::snippets {

// What a commit of a new list is judged against: the list as saved now and the one the user wants saved, each
// with its entry ids (parallel to it).
struct CommitProposal {
    std::span<const expander::Snippet> currentList;
    std::span<const uint64_t> currentIds;
    std::span<const expander::Snippet> newList;
    std::span<const uint64_t> newIds;
    std::optional<size_t> changedIndex;  // in the new list: the entry the user saved, none for deletes and moves
    bool ignoreCase = true;
};

// The conflicts of the new list the commit must not create. A conflict that the current list already had between
// the same two entries never blocks a save, unless the saved entry took part and changed how it is typed: so an
// older file with conflicts still lets the user fix or save other entries.
[[nodiscard]] std::vector<expander::RuleConflict> NewConflicts(const CommitProposal& proposal);

// The box text for refused conflicts: the short "같은 약어" form when the saved entry merely repeats an existing
// abbreviation, else the general report.
[[nodiscard]] std::u16string ConflictRefusalText(const CommitProposal& proposal,
                                                 std::span<const expander::RuleConflict> kept);

// The state of the expander's file as the window sees it.
struct CommitState {
    bool loadFailed = false;       // the snippets file could not be read
    bool locked = false;           // the expander is locked (its list was never read)
    bool notLoadedAtOpen = false;  // either was so when the window opened
};

// Why a commit may not go ahead, before any file is touched. `status` is empty where the box alone speaks.
struct CommitRefusal {
    std::u16string status;
    std::u16string box;
};

// The checks before the save, in order: a file that failed to load, new conflicts, a list that was never read.
[[nodiscard]] std::optional<CommitRefusal> CheckCommit(const CommitProposal& proposal, const CommitState& state);

}  // namespace prm::snippets
