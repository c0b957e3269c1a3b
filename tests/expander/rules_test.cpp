#include "expander/rules.h"

#include <gtest/gtest.h>

#include "snippet_lists.h"

namespace prm::expander {
namespace {

struct RuleRow {
    std::u16string key;
    std::u16string foldedKey;
    uint64_t snippetIndex;
    uint8_t modes;
    uint8_t textRule;
};

std::vector<RuleRow> Rows(const RuleSet& set) {
    std::vector<RuleRow> rows;
    for (const Rule& rule : set.rules) {
        rows.push_back({rule.key, rule.foldedKey, rule.snippetIndex, rule.modes, rule.textRule});
    }
    return rows;
}

bool operator==(const RuleRow& a, const RuleRow& b) {
    return a.key == b.key && a.foldedKey == b.foldedKey && a.snippetIndex == b.snippetIndex && a.modes == b.modes &&
           a.textRule == b.textRule;
}

void PrintTo(const RuleRow& row, std::ostream* os) {
    *os << "rule of snippet " << row.snippetIndex << " modes " << int(row.modes) << " text " << int(row.textRule)
        << " key length " << row.key.size();
}

TEST(BuildRuleSet, CompilesRulesFormsAndHeldModes) {
    // 0 and 2 collide in Korean mode only (the mapped rk and the Hangul 가 both type rk); 3 and 4 are the same
    // input in both modes.
    const std::vector<Snippet> list = Abbreviations({{u"rk", true},
                                                     {u"", true},
                                                     {u"가", false},
                                                     {u"Ab", false},
                                                     {u"xy", true},
                                                     {u"xy", true},
                                                     {u"나가", false},
                                                     {u"12", true}});
    const auto set = BuildRuleSet(list, {.textMatch = true, .ignoreCase = true});
    EXPECT_FALSE(set->locked);
    EXPECT_TRUE(set->textMatch);
    EXPECT_TRUE(set->ignoreCase);
    ASSERT_EQ(set->snippets->size(), 7u);  // the empty abbreviation is dropped; indices refer to the copy
    EXPECT_EQ((*set->snippets)[1].abbreviation, u"가");
    EXPECT_EQ(set->heldMask, (std::vector<uint8_t>{2, 2, 0, 3, 3, 0, 0}));
    const std::vector<RuleRow> rules = Rows(*set);
    const std::vector<RuleRow> want = {
        {u"rk", u"rk", 0, MODE_ENGLISH, 0},
        {u"Ab", u"ab", 2, MODE_ENGLISH, 0},
        {u"skrk", u"", 5, MODE_HANGUL, 0},
        {u"나가", u"", 5, 0, 1},
        {u"12", u"12", 6, MODE_HANGUL | MODE_ENGLISH, 0},
    };
    EXPECT_EQ(rules, want);
    EXPECT_EQ(set->englishForms, (std::vector<std::u16string>{u"rk", u"", u"Ab", u"xy", u"xy", u"", u"12"}));
    EXPECT_EQ(set->hangulForms, (std::vector<std::u16string>{u"가", u"가", u"", u"툐", u"툐", u"나가", u"12"}));
    EXPECT_EQ(set->maxLength, 4u);
    EXPECT_EQ(set->MaxLenByLastChar(u'k'), 4u);
    EXPECT_EQ(set->MaxLenByLastChar(u'K'), 4u);
    EXPECT_EQ(set->MaxLenByLastChar(u'b'), 2u);
    EXPECT_EQ(set->MaxLenByLastChar(u'B'), 2u);
    EXPECT_EQ(set->MaxLenByLastChar(u'가'), 2u);
    EXPECT_EQ(set->MaxLenByLastChar(u'y'), 0u);  // both xy snippets are held everywhere
    ASSERT_FALSE(set->lastChars.empty());
    EXPECT_EQ(set->lastChars[0].unit, u'k');  // build order: the first rule's last unit first
}

TEST(BuildRuleSet, FoldedKeysOnlyUnderIgnoreCaseAndGenerationAdvances) {
    const std::vector<Snippet> list = Abbreviations({{u"Ab", true}});
    const uint32_t before = ruleGeneration.load();
    const auto set = BuildRuleSet(list, {.textMatch = false, .ignoreCase = false});
    EXPECT_EQ(set->generation, before + 1);
    EXPECT_EQ(ruleGeneration.load(), before + 1);
    ASSERT_EQ(set->rules.size(), 2u);
    EXPECT_EQ(set->rules[0].foldedKey, u"");
    EXPECT_EQ(set->rules[0].modes, MODE_ENGLISH | MODE_HANGUL);
    EXPECT_EQ(set->rules[1].key, u"뮤");  // the text rule of the mapped Korean form
    EXPECT_EQ(set->rules[1].textRule, 1);
    const auto again = BuildRuleSet(list, {});
    EXPECT_EQ(again->generation, before + 2);
    EXPECT_EQ(again->rules[0].foldedKey, u"ab");
}

TEST(BuildRuleSet, SharesASnapshotUnlessItHoldsEmptyAbbreviations) {
    auto clean = std::make_shared<const std::vector<Snippet>>(Abbreviations({{u"ab", false}, {u"cd", false}}));
    const auto shared = BuildRuleSet(clean, {});
    EXPECT_EQ(shared->snippets, clean);

    auto withEmpty = std::make_shared<const std::vector<Snippet>>(Abbreviations({{u"", false}, {u"cd", false}}));
    const auto filtered = BuildRuleSet(withEmpty, {});
    EXPECT_NE(filtered->snippets, withEmpty);
    ASSERT_EQ(filtered->snippets->size(), 1u);
    EXPECT_EQ(filtered->rules[0].snippetIndex, 0u);
    EXPECT_EQ((*filtered->snippets)[0].abbreviation, u"cd");

    EXPECT_TRUE(BuildRuleSet(std::shared_ptr<const std::vector<Snippet>>(), {})->snippets->empty());
}

TEST(BuildLockedRuleSet, KeepsCheckValuesAndKeyLengths) {
    std::array<uint8_t, kCheckSaltBytes> salt{};
    salt.fill(0x5A);
    std::vector<CheckEntry> entries(5, CheckEntry{});
    const uint16_t lengths[] = {3, 1, 0xFFFF, 3, 2};
    for (size_t i = 0; i < entries.size(); ++i) {
        entries[i][0] = static_cast<uint8_t>(lengths[i]);
        entries[i][1] = static_cast<uint8_t>(lengths[i] >> 8);
        entries[i][20] = static_cast<uint8_t>(i);
    }
    const uint32_t before = ruleGeneration.load();
    const auto set = BuildLockedRuleSet({salt, 3, entries}, {.textMatch = true, .ignoreCase = false});
    EXPECT_EQ(ruleGeneration.load(), before + 1);
    EXPECT_TRUE(set->locked);
    EXPECT_TRUE(set->checkLevel3);
    EXPECT_TRUE(set->textMatch);
    EXPECT_FALSE(set->ignoreCase);
    EXPECT_EQ(set->salt, salt);
    EXPECT_EQ(set->checkEntries, entries);
    EXPECT_EQ(set->maxLength, 0xFFFFu);
    EXPECT_EQ(set->keyLengths, (std::vector<size_t>{2, 3, 0xFFFF}));
    EXPECT_TRUE(set->rules.empty());
    EXPECT_TRUE(set->lastChars.empty());
    EXPECT_FALSE(BuildLockedRuleSet({salt, 2, {}}, {})->checkLevel3);
}

}  // namespace
}  // namespace prm::expander
