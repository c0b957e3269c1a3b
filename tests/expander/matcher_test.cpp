#include "expander/matcher.h"

#include <gtest/gtest.h>

#include "expander/typing_history.h"
#include "snippet_lists.h"

namespace prm::expander {
namespace {

TEST(MatchRules, LongestKeyWinsAndEachModeTakesItsEarliestRule) {
    struct Row {
        const char* name;
        std::vector<Snippet> list;
        bool ignoreCase;
        std::u16string typedText;
        std::u16string typedKeys;
        MatchResult expected;
    };
    const Row rows[] = {
        {"longest wins", Abbreviations({{u"ab", false}, {u"xab", false}}), true, u"zxab", u"zxab", {3, 1, -1, false}},
        {"too short a history", Abbreviations({{u"xab", false}}), true, u"ab", u"ab", {}},
        {"no match", Abbreviations({{u"ab", false}}), true, u"abc", u"abc", {}},
        {"CapsLock: Korean rule on the CapsLock-free keys",
         Abbreviations({{u"가", false}}),
         false,
         u"RK",
         u"rk",
         {2, -1, 0, false}},
        {"CapsLock: English rule needs ignore-case", Abbreviations({{u"rk", false}}), false, u"RK", u"rk", {}},
        {"CapsLock: English rule with ignore-case",
         Abbreviations({{u"rk", false}}),
         true,
         u"RK",
         u"rk",
         {2, 0, -1, false}},
        {"mapped abbreviation matches in both modes",
         Abbreviations({{u"rk", true}}),
         true,
         u"rk",
         u"rk",
         {2, 0, 0, false}},
        {"text rule on composed Hangul", Abbreviations({{u"가나", false}}), true, u"x가나", u"x가나", {2, -1, 0, true}},
        {"key letters of a Hangul abbreviation",
         Abbreviations({{u"가나", false}}),
         true,
         u"ㄱㅏㄴㅏ",
         u"rksk",
         {4, -1, 0, false}},
        {"equal length: earliest rule of each mode",
         Abbreviations({{u"Ab", false}, {u"ab", false}, {u"ㅁㅠ", false}}),
         false,
         u"ab",
         u"ab",
         {2, 1, 2, false}},
        {"text rule earlier than an equally long key rule",
         Abbreviations({{u"가나", false}, {u"ㅁㅠ", false}}),
         true,
         u"가나",
         u"ab",
         {2, -1, 0, true}},
        {"key rule earlier than an equally long text rule",
         Abbreviations({{u"ㅁㅠ", false}, {u"가나", false}}),
         true,
         u"가나",
         u"ab",
         {2, -1, 0, true}},
        {"history is checked, the abbreviation may start with a symbol",
         Abbreviations({{u"@sig", false}}),
         true,
         u"mail @SIG",
         u"mail @SIG",
         {4, 0, -1, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto set = BuildRuleSet(row.list, {.textMatch = false, .ignoreCase = row.ignoreCase});
        EXPECT_EQ(MatchRules(*set, row.typedText, row.typedKeys), row.expected);
    }
}

TEST(MatchRules, LockedSetNeverMatchesHere) {
    std::array<uint8_t, kCheckSaltBytes> salt{};
    std::vector<CheckEntry> entries(1, CheckEntry{});
    entries[0][0] = 2;
    const auto set = BuildLockedRuleSet({salt, 3, entries}, {});
    EXPECT_FALSE(MatchRules(*set, u"ab", u"ab").Matched());
}

TEST(TypingHistory, KeepsTheNewest128UnitsAndMovesTheMark) {
    TypingHistory history;
    history.Append(u"a", u"a");
    history.MarkModeSwitch();
    EXPECT_EQ(history.modeSwitchMark(), 1u);
    for (int i = 0; i < 127; ++i) {
        history.Append(u"b", u"b");
    }
    EXPECT_EQ(history.Length(), 128u);
    EXPECT_EQ(history.modeSwitchMark(), 1u);
    history.Append(u"c", u"c");  // the 129th drops the first; the mark follows it down
    EXPECT_EQ(history.Length(), 128u);
    EXPECT_EQ(history.typedText().front(), u'b');
    EXPECT_EQ(history.typedText().back(), u'c');
    EXPECT_EQ(history.modeSwitchMark(), 0u);

    history.MarkModeSwitch();
    history.Append(u"dd", u"dd");
    EXPECT_EQ(history.modeSwitchMark(), 126u);

    history.Append(std::u16string(300, u'x'), std::u16string(300, u'y'));
    EXPECT_EQ(history.typedText(), std::u16string(128, u'x'));
    EXPECT_EQ(history.typedKeys(), std::u16string(128, u'y'));
    EXPECT_EQ(history.modeSwitchMark(), 0u);
}

TEST(TypingHistory, BackspaceClearAndMismatchedKeys) {
    TypingHistory history;
    history.Append(u"RK", u"rk");
    history.Append(u"\U0001F600", u"\U0001F600");
    history.MarkModeSwitch();
    EXPECT_EQ(history.modeSwitchMark(), 4u);
    history.Backspace();  // the surrogate pair goes as one character
    EXPECT_EQ(history.typedText(), u"RK");
    EXPECT_EQ(history.typedKeys(), u"rk");
    EXPECT_EQ(history.modeSwitchMark(), 2u);

    history.Append(u"ab", u"a");  // a translation of another length: both strings get the characters
    EXPECT_EQ(history.typedText(), u"RKab");
    EXPECT_EQ(history.typedKeys(), u"rkab");

    history.Append(std::u16string{0xDC00}, std::u16string{0xDC00});  // a lone low surrogate is one unit
    history.Backspace();
    EXPECT_EQ(history.typedText(), u"RKab");

    history.Clear();
    EXPECT_EQ(history.typedText(), u"");
    EXPECT_EQ(history.typedKeys(), u"");
    EXPECT_EQ(history.modeSwitchMark(), 0u);
    history.Backspace();
    EXPECT_EQ(history.Length(), 0u);
}

}  // namespace
}  // namespace prm::expander
