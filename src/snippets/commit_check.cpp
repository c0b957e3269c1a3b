#include "snippets/commit_check.h"

#include <algorithm>

#include "snippets/manager_texts.h"

namespace prm::snippets {

namespace {

using expander::RuleConflict;
using expander::Snippet;

bool SamePair(const RuleConflict& a,
              std::span<const uint64_t> aIds,
              const RuleConflict& b,
              std::span<const uint64_t> bIds) {
    if (a.sameInput != b.sameInput) {
        return false;
    }
    const uint64_t a1 = aIds[a.first], a2 = aIds[a.second], b1 = bIds[b.first], b2 = bIds[b.second];
    // Two equal inputs collide whichever is listed first; an inner conflict has a direction.
    return (a1 == b1 && a2 == b2) || (a.sameInput && a1 == b2 && a2 == b1);
}

// Whether the saved entry is new or is now typed differently from its saved self.
bool ChangedItsInput(const CommitProposal& p) {
    if (!p.changedIndex) {
        return false;
    }
    const size_t index = *p.changedIndex;
    const uint64_t id = p.newIds[index];
    const auto found = std::find(p.currentIds.begin(), p.currentIds.end(), id);
    if (found == p.currentIds.end()) {
        return true;
    }
    const Snippet& before = p.currentList[static_cast<size_t>(found - p.currentIds.begin())];
    const Snippet& after = p.newList[index];
    return before.abbreviation != after.abbreviation || before.koreanMapping != after.koreanMapping;
}

// Whether every entry of the new list is an entry of the current one, in the same order and typed as before (an
// edit of bodies or descriptions, or deletions). Conflicts depend on the two entries' inputs alone, so such a list
// has only conflicts the current one had between the same entries, none of which may block the save: listing them
// (every entry's forms, 10,000 of them in a long list) can be spared.
bool OnlyKeptInputs(const CommitProposal& p) {
    if (p.newIds.size() != p.newList.size() || p.currentIds.size() != p.currentList.size()) {
        return false;
    }
    size_t from = 0;
    for (size_t i = 0; i < p.newList.size(); ++i) {
        while (from < p.currentIds.size() && p.currentIds[from] != p.newIds[i]) {
            ++from;
        }
        if (from == p.currentIds.size()) {
            return false;
        }
        const Snippet& before = p.currentList[from];
        const Snippet& after = p.newList[i];
        if (before.abbreviation != after.abbreviation || before.koreanMapping != after.koreanMapping) {
            return false;
        }
        ++from;
    }
    return true;
}

bool Involves(const RuleConflict& c, std::optional<size_t> index) {
    return index && (c.first == *index || c.second == *index);
}

}  // namespace

std::vector<RuleConflict> NewConflicts(const CommitProposal& p) {
    if (OnlyKeptInputs(p)) {
        return {};
    }
    std::vector<RuleConflict> found = expander::ListConflicts(p.newList, p.ignoreCase);
    if (found.empty()) {
        return found;
    }
    const std::vector<RuleConflict> existing = expander::ListConflicts(p.currentList, p.ignoreCase);
    const bool changedInput = ChangedItsInput(p);
    std::vector<RuleConflict> kept;
    for (RuleConflict& conflict : found) {
        const bool keep = (changedInput && Involves(conflict, p.changedIndex)) ||
                          std::none_of(existing.begin(), existing.end(), [&](const RuleConflict& old) {
                              return SamePair(conflict, p.newIds, old, p.currentIds);
                          });
        if (keep) {
            kept.push_back(std::move(conflict));
        }
    }
    return kept;
}

std::u16string ConflictRefusalText(const CommitProposal& p, std::span<const RuleConflict> kept) {
    for (const RuleConflict& conflict : kept) {
        if (!conflict.sameInput || !Involves(conflict, p.changedIndex)) {
            continue;
        }
        const std::u16string& abbreviation = p.newList[conflict.first].abbreviation;
        if (abbreviation == p.newList[conflict.second].abbreviation && conflict.firstForm == abbreviation) {
            return u"• 같은 약어 '" + abbreviation + u"'가 이미 등록되어 있음\n• 기존 약어가 있어 저장하지 않았습니다.";
        }
    }
    return u"즉시 대치가 불가능한 약어가 있어 저장하지 않았습니다.\n\n" + expander::ConflictReport(p.newList, kept);
}

std::optional<CommitRefusal> CheckCommit(const CommitProposal& proposal, const CommitState& state) {
    if (state.loadFailed) {
        return CommitRefusal{{}, std::u16string(text::kLoadFailedBox)};
    }
    const std::vector<RuleConflict> kept = NewConflicts(proposal);
    if (!kept.empty()) {
        return CommitRefusal{std::u16string(text::kConflictStatus), ConflictRefusalText(proposal, kept)};
    }
    if (state.locked || state.notLoadedAtOpen) {
        return CommitRefusal{std::u16string(text::kNotLoadedStatus), std::u16string(text::kNotLoadedBox)};
    }
    return std::nullopt;
}

}  // namespace prm::snippets
