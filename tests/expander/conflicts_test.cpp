#include "expander/conflicts.h"

#include <gtest/gtest.h>

#include "snippet_lists.h"

namespace prm::expander {
namespace {

TEST(Conflicts, FindsSameAndInnerInputsPerList) {
    struct Row {
        const char* name;
        std::vector<Snippet> list;
        bool ignoreCase;
        std::vector<RuleConflict> expected;
    };
    const Row rows[] = {
        {"case differs, ignore-case on",
         Abbreviations({{u"Abc", false}, {u"abc", false}}),
         true,
         {{0, 1, true, true, false, u"Abc", u"abc"}}},
        {"case differs, ignore-case off", Abbreviations({{u"Abc", false}, {u"abc", false}}), false, {}},
        {"inner", Abbreviations({{u"ab", false}, {u"abc", false}}), true, {{0, 1, false, false, false, u"ab", u"abc"}}},
        {"suffix is no conflict", Abbreviations({{u"bc", false}, {u"abc", false}}), true, {}},
        {"inner only under ignore-case",
         Abbreviations({{u"AB", false}, {u"xabc", false}}),
         true,
         {{0, 1, false, true, false, u"AB", u"xabc"}}},
        {"inner found from the longer one's side too",
         Abbreviations({{u"abcd", false}, {u"bc", false}}),
         false,
         {{1, 0, false, false, false, u"bc", u"abcd"}}},
        {"empty abbreviation takes no part", Abbreviations({{u"", true}, {u"ab", false}}), true, {}},
        {"mapped Latin meets Hangul in both lists",
         Abbreviations({{u"rk", true}, {u"가", false}}),
         true,
         {{0, 1, true, false, true, u"가", u"가"}}},
        {"Hangul with mapping collides in both lists",
         Abbreviations({{u"rksk", false}, {u"가나", true}}),
         true,
         {{0, 1, true, false, false, u"rksk", u"rksk"}}},
        {"Korean mode is case-sensitive",
         Abbreviations({{u"Rk", true}, {u"rk", true}}),
         true,
         {{0, 1, true, true, false, u"Rk", u"rk"}}},
        {"identical abbreviations in both lists",
         Abbreviations({{u"rk", true}, {u"rk", true}}),
         true,
         {{0, 1, true, false, false, u"rk", u"rk"}, {0, 1, true, false, true, u"가", u"가"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FindConflicts(row.list, row.ignoreCase), row.expected);
    }
}

TEST(Conflicts, ListsEachPairOnceAndMasksBothSnippets) {
    const std::vector<Snippet> list = Abbreviations({{u"rk", true}, {u"rk", true}, {u"xy", false}, {u"나가", false}});
    const std::vector<RuleConflict> listed = ListConflicts(list, true);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_FALSE(listed[0].hangulList);
    EXPECT_EQ(ConflictMask(list, true), (std::vector<uint8_t>{3, 3, 0, 0}));

    // Held in Korean mode only: 가 (Hangul) collides with the mapped rk there, not in English mode.
    const std::vector<Snippet> korean = Abbreviations({{u"rk", true}, {u"가", false}, {u"ab", false}});
    EXPECT_EQ(ConflictMask(korean, true), (std::vector<uint8_t>{2, 2, 0}));
}

TEST(Conflicts, CountsPairsOfAHugeDuplicateListWithoutListingThem) {
    // Listing these would take billions of records; the count and the mask stay linear.
    std::vector<Snippet> list(60000, Snippet(u"rk", u"body", u"", true));
    list.emplace_back(u"rkx", u"body", u"", false);
    const uint64_t same = 60000ull * 59999 / 2;
    EXPECT_EQ(CountListedConflicts(list, true), same + 60000);  // each rk fires inside rkx in English mode
    const std::vector<uint8_t> mask = ConflictMask(list, true);
    EXPECT_EQ(mask.front(), 3);
    EXPECT_EQ(mask.back(), 1);
}

TEST(ConflictReport, WordsEachKindAndCutsAfterTenLines) {
    const std::vector<Snippet> list = Abbreviations({{u"ab", false},
                                                     {u"ab", false},
                                                     {u"Ab", false},
                                                     {u"abc", false},
                                                     {u"rk", true},
                                                     {u"가", false},
                                                     {u"AB", false},
                                                     {u"xabc", false}});
    const std::vector<RuleConflict> conflicts = {
        {0, 1, true, false, false, u"ab", u"ab"},   {0, 2, true, true, false, u"ab", u"Ab"},
        {4, 5, true, false, true, u"가", u"가"},    {0, 3, false, false, false, u"ab", u"abc"},
        {6, 7, false, true, false, u"AB", u"xabc"},
    };
    EXPECT_EQ(
        ConflictReport(list, conflicts),
        u"• 같은 약어 'ab'가 이미 등록되어 있음\n"
        u"• 'ab'와 'Ab': 대소문자 무시 설정에서는 같은 입력이라 어느 본문을 넣을지 정할 수 없음\n"
        u"• 'rk'(한/영 대응 '가')와 '가': 같은 입력이라 어느 본문을 넣을지 정할 수 없음\n"
        u"• 'ab'와 'abc': 'abc'를 치는 도중 'ab'가 먼저 대치되어 'abc'를 쓸 수 없음\n"
        u"• 'AB'와 'xabc': 'xabc'를 치는 도중 'AB'가 먼저 대치되어 'xabc'를 쓸 수 없음(대소문자 무시 설정에서)\n");

    // Identical abbreviations whose colliding form is not the abbreviation get the general wording.
    const std::vector<Snippet> mapped = Abbreviations({{u"rk", true}, {u"rk", true}});
    EXPECT_EQ(ConflictReport(mapped, std::vector<RuleConflict>{{0, 1, true, false, true, u"가", u"가"}}),
              u"• 'rk'(한/영 대응 '가')와 'rk'(한/영 대응 '가'): 같은 입력이라 어느 본문을 넣을지 정할 수 없음\n");

    std::vector<RuleConflict> twelve(12, RuleConflict{0, 1, true, false, false, u"ab", u"ab"});
    const std::u16string report = ConflictReport(list, twelve);
    const std::u16string line = u"• 같은 약어 'ab'가 이미 등록되어 있음\n";
    std::u16string expected;
    for (int i = 0; i < 10; ++i) {
        expected += line;
    }
    EXPECT_EQ(report, expected + u"… 외 2건\n");
    EXPECT_EQ(ConflictReport(list, std::span(twelve).first(10)), expected);
    EXPECT_EQ(ConflictReport(list, {}), u"");
    // Indices beyond the list give empty labels instead of reading past it.
    EXPECT_EQ(ConflictReport(list, std::vector<RuleConflict>{{0, 99, false, false, false, u"ab", u"x"}}),
              u"• 'ab'와 ''(한/영 대응 'x'): ''(한/영 대응 'x')를 치는 도중 'ab'가 먼저 대치되어 ''(한/영 대응 'x')를 "
              u"쓸 수 없음\n");
}

}  // namespace
}  // namespace prm::expander
