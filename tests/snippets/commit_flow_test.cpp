// A commit of the manager handed to a running expander (the fake desktop): what the manager saved is what expands,
// from the next keystroke on, and a replacement already under way for an entry the user just deleted or changed
// is never carried out.
#include <gtest/gtest.h>

#include "expander/fake_system.h"
#include "expander/rules.h"
#include "snippets/commit_check.h"
#include "snippets/editor_logic.h"

namespace prm::snippets {
namespace {

using expander::Snippet;
using expander::testing::FakeSystem;

constexpr expander::WindowId kNotepad = 1;

struct CommitFlow : ::testing::Test {
    CommitFlow() {
        system.AddField(kNotepad, u"Edit");
        system.Focus(kNotepad);
        Commit({Snippet(u"qsig", u"Kind regards"), Snippet(u"qdt", u"done")}, {1, 2});
    }

    // The manager's commit in order: the checks, then the rules built from the saved list go to the monitor.
    void Commit(std::vector<Snippet> list, std::vector<uint64_t> ids) {
        const CommitProposal proposal{working, workingIds, list, ids, std::nullopt, true};
        ASSERT_FALSE(CheckCommit(proposal, {}).has_value());
        working = std::move(list);
        workingIds = std::move(ids);
        system.InstallSnippets(working);
    }
    std::u16string& Text() { return system.Field(kNotepad).text; }

    FakeSystem system;
    std::vector<Snippet> working;
    std::vector<uint64_t> workingIds;
};

TEST_F(CommitFlow, ARequestInFlightForADeletedSnippetIsRefused) {
    system.Type(u"qsig");
    ASSERT_EQ(system.QueuedRequests(), 1u) << "the replacement is queued, not yet carried out";
    const int firstRow = 0;
    EntryList kept = WithoutRows(working, workingIds, std::span(&firstRow, 1));
    Commit(std::move(kept.list), std::move(kept.ids));
    system.RunWorker();
    EXPECT_EQ(Text(), u"qsig") << "the deleted body is never typed; the swallowed key comes back";
    EXPECT_FALSE(system.monitor().Holding());

    Text().clear();
    system.Field(kNotepad).caret = 0;
    system.Type(u"qsig qdt");
    system.RunWorker();
    EXPECT_EQ(Text(), u"qsig done") << "the deleted abbreviation stays as typed, the other one still works";
}

TEST_F(CommitFlow, AChangedBodyIsUsedFromTheNextKeystroke) {
    system.Type(u"qdt");
    Commit({Snippet(u"qsig", u"Kind regards"), Snippet(u"qdt", u"finished")}, {1, 2});
    system.RunWorker();
    EXPECT_EQ(Text(), u"qdt") << "the old body is not typed after the save";
    system.Type(u" qdt");
    system.RunWorker();
    EXPECT_EQ(Text(), u"qdt finished");
}

TEST(WithoutRows, KeepsTheOthersWithTheirIds) {
    const std::vector<Snippet> list = {Snippet(u"a1", u"1"), Snippet(u"a2", u"2"), Snippet(u"a3", u"3"),
                                       Snippet(u"a4", u"4")};
    const std::vector<uint64_t> ids = {7, 8, 9, 10};
    const std::vector<int> rows = {0, 2};
    const EntryList kept = WithoutRows(list, ids, rows);
    EXPECT_EQ(kept.ids, (std::vector<uint64_t>{8, 10}));
    ASSERT_EQ(kept.list.size(), 2u);
    EXPECT_EQ(kept.list[1].abbreviation, u"a4");
    const std::vector<int> all = {0, 1, 2, 3};
    EXPECT_TRUE(WithoutRows(list, ids, all).list.empty());
}

}  // namespace
}  // namespace prm::snippets
