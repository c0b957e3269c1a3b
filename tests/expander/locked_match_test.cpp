// Matching typed text against the check values of a locked snippet file: which entry answers, in which mode,
// and how a file position maps to the rule set of the unlocked list.
#include <gtest/gtest.h>

#include "locked_sets.h"

namespace prm::expander::testing {
namespace {

struct Locked {
    std::shared_ptr<const RuleSet> set;
    CheckDigester digester;

    Locked(std::vector<Snippet> list, RuleOptions options = {}, uint8_t level = 3)
        : set(LockedSetOf(list, options, level)) {
        EXPECT_TRUE(set && digester.Start(set->salt));
    }
    LockedDetection Detect(std::u16string_view text, std::u16string_view keys) {
        return DetectLocked(*set, digester, text, keys);
    }
    LockedDetection Detect(std::u16string_view text) { return Detect(text, text); }
};

TEST(LockedMatch, TheShortestKeyLengthAnswersFirst) {
    Locked locked({Snippet(u"abc", u"1"), Snippet(u"bc", u"2")});
    const LockedDetection hit = locked.Detect(u"xabc");
    EXPECT_EQ(hit.englishEntry, 1) << "bc is found before abc";
    EXPECT_EQ(hit.hangulEntry, -1) << "neither is valid in Korean mode";
    EXPECT_FALSE(locked.Detect(u"xab").Hit());
}

TEST(LockedMatch, CaseFollowsTheOptionAndTheBlockLevel) {
    struct Row {
        const char* name;
        bool ignoreCase;
        uint8_t level;
        std::u16string_view typed;
        int64_t entry;
    };
    const Row rows[] = {
        {"level 3, ignore-case: upper case matches", true, 3, u"ABC", 0},
        {"level 3, ignore-case: mixed case matches", true, 3, u"aBc", 0},
        {"level 3, exact case asked: upper case does not", false, 3, u"ABC", -1},
        {"level 2 has no folded digest: only the exact case", true, 2, u"ABC", -1},
        {"level 2, exact case", true, 2, u"abc", 0},
        {"level 1, exact case", true, 1, u"abc", 0},
        {"level 1, upper case", true, 1, u"ABC", -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Locked locked({Snippet(u"abc", u"body")}, {.textMatch = false, .ignoreCase = row.ignoreCase}, row.level);
        EXPECT_EQ(locked.Detect(row.typed, row.typed).englishEntry, row.entry);
    }
}

TEST(LockedMatch, EachModeNeedsItsOwnValidBitAndIsBarredByItsConflict) {
    // "rk" is valid in both modes only with the Korean mapping; "abc" is English-only.
    Locked locked({Snippet(u"abc", u"1"), Snippet(u"rk", u"2", u"", true)});
    EXPECT_EQ(locked.Detect(u"abc").hangulEntry, -1) << "abc has no Korean-mode bit";
    const LockedDetection rk = locked.Detect(u"rk");
    EXPECT_EQ(rk.englishEntry, 1);
    EXPECT_EQ(rk.hangulEntry, 1);

    // The same abbreviation twice: both are held in English mode, and neither is detected there.
    const std::vector<Snippet> twice = {Snippet(u"abc", u"1"), Snippet(u"abc", u"2")};
    const auto normal = BuildRuleSet(twice, {});
    ASSERT_EQ(normal->heldMask[0] & normal->heldMask[1] & 1, 1);
    Locked held(twice);
    EXPECT_FALSE(held.Detect(u"abc").Hit());
}

TEST(LockedMatch, HangulTypedAsKeysOrArrivingAsCharacters) {
    Locked locked({Snippet(u"xy", u"0"), Snippet(u"감사", u"고맙습니다")});
    EXPECT_EQ(locked.Detect(u"RKATK", u"rkatk").hangulEntry, 1) << "the CapsLock-free keys decide";
    EXPECT_EQ(locked.Detect(u"고감사").hangulEntry, 1) << "Hangul characters are turned back into keys";
    EXPECT_FALSE(locked.Detect(u"감").Hit());
}

TEST(LockedMatch, NothingWithoutADigestKey) {
    const std::vector<Snippet> list = {Snippet(u"abc", u"1")};
    const auto set = LockedSetOf(list);
    CheckDigester none;
    EXPECT_EQ(MatchCheckEntry(*set, none, u"abc", true), -1);
    EXPECT_FALSE(DetectLocked(*set, none, u"abc", u"abc").Hit());
    EXPECT_FALSE(VerifyCheckText(*set, none, u"abc", 0, true));
}

TEST(LockedMatch, TheWorkerConfirmsWhatTheFieldShows) {
    Locked locked({Snippet(u"bc", u"1"), Snippet(u"abc", u"2"), Snippet(u"감사", u"3")});
    const RuleSet& set = *locked.set;
    EXPECT_TRUE(VerifyCheckText(set, locked.digester, u"say abc", 1, true));
    EXPECT_FALSE(VerifyCheckText(set, locked.digester, u"say abd", 1, true));
    EXPECT_FALSE(VerifyCheckText(set, locked.digester, u"say abc", 2, true)) << "another entry";
    EXPECT_FALSE(VerifyCheckText(set, locked.digester, u"bc", 7, true)) << "no such entry";
    EXPECT_TRUE(VerifyCheckText(set, locked.digester, u"참 감사", 2, false));
    EXPECT_FALSE(VerifyCheckText(set, locked.digester, u"rkatk", 2, false)) << "keys are not Hangul in the field";

    const CheckAtEnd longest = FindCheckAtEnd(set, locked.digester, u"say abc");
    EXPECT_EQ(longest.entry, 1) << "the longest form at the end";
    EXPECT_FALSE(longest.hangul);
    const CheckAtEnd korean = FindCheckAtEnd(set, locked.digester, u"참 감사");
    EXPECT_EQ(korean.entry, 2);
    EXPECT_TRUE(korean.hangul);
    EXPECT_EQ(FindCheckAtEnd(set, locked.digester, u"c").entry, -1);
}

TEST(LockedMatch, AFilePositionMapsToTheRuleSetOfTheUnlockedList) {
    const std::vector<Snippet> file = {Snippet(u"", u"skipped"), Snippet(u"ab", u"1"), Snippet(u"", u"skipped"),
                                       Snippet(u"cd", u"2")};
    const struct {
        int64_t entry;
        int64_t index;
    } rows[] = {{0, -1}, {1, 0}, {2, -1}, {3, 1}, {4, -1}, {-1, -1}};
    const auto set = BuildRuleSet(file, {});
    for (const auto& row : rows) {
        SCOPED_TRACE(row.entry);
        EXPECT_EQ(RuleIndexOfEntry(file, row.entry), row.index);
        if (row.index >= 0) {
            EXPECT_EQ((*set->snippets)[static_cast<size_t>(row.index)].body, file[static_cast<size_t>(row.entry)].body);
        }
    }
}

}  // namespace
}  // namespace prm::expander::testing
