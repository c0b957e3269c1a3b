#include "snippets/commit_check.h"

#include <gtest/gtest.h>

#include "expander/snippet_lists.h"
#include "snippets/manager_texts.h"

namespace prm::snippets {
namespace {

using expander::Abbreviations;
using expander::Snippet;

struct Lists {
    std::vector<Snippet> current;
    std::vector<uint64_t> currentIds;
    std::vector<Snippet> proposed;
    std::vector<uint64_t> proposedIds;
    std::optional<size_t> changed;

    [[nodiscard]] CommitProposal Proposal(bool ignoreCase = true) const {
        return {current, currentIds, proposed, proposedIds, changed, ignoreCase};
    }
};

// "ab" with a body of its own, beside "abc", as the user saves a new body for it.
std::vector<Snippet> BodyChanged(const std::u16string& abbreviation) {
    auto list = Abbreviations({{abbreviation, false}, {u"abc", false}});
    list[0].body = u"a new body";
    return list;
}

TEST(CommitCheck, NewConflictsAreRefusedAndOldOnesTolerated) {
    const auto clean = Abbreviations({{u"abc", false}, {u"xy", false}});
    const auto withOld = Abbreviations({{u"dup", false}, {u"dup", false}, {u"xy", false}});
    struct Row {
        const char* name;
        Lists lists;
        bool refused;
    };
    const Row rows[] = {
        {"new entry with the same abbreviation",
         {clean, {1, 2}, Abbreviations({{u"abc", false}, {u"xy", false}, {u"abc", false}}), {1, 2, 3}, 2},
         true},
        {"new entry inside another",
         {clean, {1, 2}, Abbreviations({{u"abc", false}, {u"xy", false}, {u"ab", false}}), {1, 2, 3}, 2},
         true},
        {"edit into a conflict", {clean, {1, 2}, Abbreviations({{u"abc", false}, {u"abc", false}}), {1, 2}, 1}, true},
        {"unrelated edit beside an old conflict",
         {withOld, {1, 2, 3}, Abbreviations({{u"dup", false}, {u"dup", false}, {u"xyz", false}}), {1, 2, 3}, 2},
         false},
        {"editing one of the pair without changing its input", {withOld, {1, 2, 3}, withOld, {1, 2, 3}, 1}, false},
        {"one of the pair given a new abbreviation that still conflicts",
         {withOld, {1, 2, 3}, Abbreviations({{u"dup", false}, {u"du", false}, {u"xy", false}}), {1, 2, 3}, 1},
         true},
        {"one of the pair given the mapping",
         {withOld, {1, 2, 3}, Abbreviations({{u"dup", false}, {u"dup", true}, {u"xy", false}}), {1, 2, 3}, 1},
         true},
        {"an old same-input pair reordered",
         {withOld, {1, 2, 3}, Abbreviations({{u"xy", false}, {u"dup", false}, {u"dup", false}}), {3, 2, 1}, {}},
         false},
        {"deleting beside an old conflict",
         {withOld, {1, 2, 3}, Abbreviations({{u"dup", false}, {u"dup", false}}), {1, 2}, {}},
         false},
        {"deleting the last entry", {Abbreviations({{u"ab", false}}), {1}, {}, {}, {}}, false},
        {"an old inner conflict, the shorter entry's body changed",
         {Abbreviations({{u"ab", false}, {u"abc", false}}), {1, 2}, BodyChanged(u"ab"), {1, 2}, 0},
         false},
        {"a deletion and a new entry typed like a kept one",
         {clean, {1, 2}, Abbreviations({{u"abc", false}, {u"abc", false}}), {1, 3}, 1},
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto refusal = CheckCommit(row.lists.Proposal(), {});
        ASSERT_EQ(refusal.has_value(), row.refused);
        if (refusal) {
            EXPECT_EQ(refusal->status, text::kConflictStatus);
        }
    }
}

TEST(CommitCheck, MessagesOfARefusedConflict) {
    Lists same{Abbreviations({{u"abc", false}}), {1}, Abbreviations({{u"abc", false}, {u"abc", false}}), {1, 2}, 1};
    EXPECT_EQ(CheckCommit(same.Proposal(), {})->box,
              u"• 같은 약어 'abc'가 이미 등록되어 있음\n• 기존 약어가 있어 저장하지 않았습니다.");

    Lists inner{Abbreviations({{u"abc", false}}), {1}, Abbreviations({{u"abc", false}, {u"ab", false}}), {1, 2}, 1};
    const std::u16string box = CheckCommit(inner.Proposal(), {})->box;
    EXPECT_EQ(box.rfind(u"즉시 대치가 불가능한 약어가 있어 저장하지 않았습니다.\n\n", 0), 0u);
    EXPECT_NE(box.find(u"ab"), std::u16string::npos);

    // Equal only when case is ignored: the general report, which names the case.
    Lists caseOnly{Abbreviations({{u"Abc", false}}), {1}, Abbreviations({{u"Abc", false}, {u"abc", false}}), {1, 2}, 1};
    EXPECT_TRUE(CheckCommit(caseOnly.Proposal(true), {}).has_value());
    EXPECT_EQ(CheckCommit(caseOnly.Proposal(true), {})->box.rfind(u"즉시 대치가", 0), 0u);
    EXPECT_FALSE(CheckCommit(caseOnly.Proposal(false), {}).has_value());
}

TEST(CommitCheck, AFileNotReadIsNeverOverwritten) {
    Lists lists{{}, {}, Abbreviations({{u"ab", false}}), {1}, 0};
    EXPECT_EQ(CheckCommit(lists.Proposal(), {true, false, false})->box, text::kLoadFailedBox);
    EXPECT_TRUE(CheckCommit(lists.Proposal(), {true, false, false})->status.empty());
    for (const CommitState state : {CommitState{false, true, false}, CommitState{false, false, true}}) {
        const auto refusal = CheckCommit(lists.Proposal(), state);
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(refusal->status, text::kNotLoadedStatus);
        EXPECT_EQ(refusal->box, text::kNotLoadedBox);
    }
    // A failed load outranks a conflict, and a conflict outranks a list never read.
    Lists both{Abbreviations({{u"ab", false}}), {1}, Abbreviations({{u"ab", false}, {u"ab", false}}), {1, 2}, 1};
    EXPECT_EQ(CheckCommit(both.Proposal(), {true, true, true})->box, text::kLoadFailedBox);
    EXPECT_EQ(CheckCommit(both.Proposal(), {false, true, true})->status, text::kConflictStatus);
    EXPECT_FALSE(CheckCommit(lists.Proposal(), {}).has_value());
}

}  // namespace
}  // namespace prm::snippets
