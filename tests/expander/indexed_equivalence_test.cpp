#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "expander/abbrev_forms.h"
#include "expander/typing_history.h"
#include "literal_oracle.h"
#include "locked_sets.h"

// The indexed conflict search and matcher against the literal algorithms on many random, seeded lists: the same
// conflicts in the same order, the same masks and the same match for every keystroke of random histories.
namespace prm::expander {
namespace {

// A small alphabet makes collisions frequent: Latin in both cases, keys that compose Hangul, syllables, jamo,
// digits and symbols, a surrogate pair and a lone surrogate.
const std::u16string_view kPieces[] = {
    u"a",  u"b",  u"c",  u"A",  u"B",  u"r",  u"k", u"s", u"R",          u"가",
    u"나", u"각", u"닭", u"까", u"ㄱ", u"ㅏ", u"1", u"@", u"\U0001F600", u"\xD800",
};

class RandomLists {
public:
    explicit RandomLists(uint32_t seed) : random_(seed) {}

    std::u16string Text(int maxPieces) {
        std::u16string text;
        const int pieces = Uniform(0, maxPieces);
        for (int i = 0; i < pieces; ++i) {
            text += kPieces[Uniform(0, std::size(kPieces) - 1)];
        }
        return text;
    }

    std::vector<Snippet> List(int maxSize) {
        std::vector<Snippet> list;
        const int size = Uniform(0, maxSize);
        for (int i = 0; i < size; ++i) {
            // Now and then an exact copy of an earlier abbreviation, so same-input conflicts appear in numbers.
            std::u16string abbreviation =
                !list.empty() && Uniform(0, 5) == 0 ? list[Uniform(0, list.size() - 1)].abbreviation : Text(4);
            list.emplace_back(std::move(abbreviation), u"body", u"", Uniform(0, 1) == 1);
        }
        return list;
    }

    // Something the user might have typed last for this list: a form of one of its abbreviations, in random case,
    // after random text.
    std::pair<std::u16string, std::u16string> History(std::span<const Snippet> list) {
        std::u16string text = Text(3);
        std::u16string keys = text;
        if (!list.empty() && Uniform(0, 3) != 0) {
            const Snippet& snippet = list[Uniform(0, list.size() - 1)];
            const AbbrevForms forms = ComputeAbbrevForms(snippet.abbreviation, snippet.koreanMapping);
            switch (Uniform(0, 3)) {
                case 0:
                    text += forms.keyText;
                    keys += forms.keyText;
                    break;
                case 1:  // CapsLock: the characters in upper case, the keys as they are
                    for (char16_t unit : forms.keyText) {
                        text += unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - 32) : unit;
                    }
                    keys += forms.keyText;
                    break;
                case 2:
                    text += forms.hangulForm;
                    keys += forms.hangulForm;
                    break;
                default:
                    text += snippet.abbreviation;
                    keys += AsciiLowerRandomly(snippet.abbreviation);
                    break;
            }
        }
        return {text, keys};
    }

    int Uniform(size_t low, size_t high) {
        return std::uniform_int_distribution<int>(static_cast<int>(low), static_cast<int>(high))(random_);
    }

private:
    std::u16string AsciiLowerRandomly(std::u16string_view text) {
        std::u16string out(text);
        for (char16_t& unit : out) {
            if (unit >= u'A' && unit <= u'Z' && Uniform(0, 1) == 1) {
                unit = static_cast<char16_t>(unit + 32);
            }
        }
        return out;
    }

    std::mt19937 random_;
};

TEST(IndexedEquivalence, ConflictsMatchTheLiteralSearch) {
    size_t sameInput = 0;
    size_t inner = 0;
    size_t caseOnly = 0;
    for (uint32_t seed = 1; seed <= 600; ++seed) {
        RandomLists random(seed);
        const std::vector<Snippet> list = random.List(seed % 3 == 0 ? 80 : 25);
        for (const bool ignoreCase : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "seed " << seed << " ignoreCase " << ignoreCase);
            ASSERT_EQ(FindConflicts(list, ignoreCase), literal::FindConflicts(list, ignoreCase));
            const std::vector<RuleConflict> listed = literal::ListConflicts(list, ignoreCase);
            ASSERT_EQ(ListConflicts(list, ignoreCase), listed);
            ASSERT_EQ(CountListedConflicts(list, ignoreCase), listed.size());
            ASSERT_EQ(ConflictMask(list, ignoreCase), literal::ConflictMask(list, ignoreCase));
            for (const RuleConflict& conflict : FindConflicts(list, ignoreCase)) {
                (conflict.sameInput ? sameInput : inner) += 1;
                caseOnly += conflict.caseOnly;
            }
        }
    }
    // Every kind must occur often for the comparison to mean something.
    EXPECT_GT(sameInput, 1000u);
    EXPECT_GT(inner, 1000u);
    EXPECT_GT(caseOnly, 100u);
}

TEST(IndexedEquivalence, EveryKeystrokeMatchesLikeTheLiteralMatcher) {
    size_t matches = 0;
    size_t held = 0;
    size_t full = 0;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        RandomLists random(seed * 7919);
        const std::vector<Snippet> list = random.List(30);
        const auto set = BuildRuleSet(list, {.textMatch = false, .ignoreCase = seed % 2 == 0});
        held += std::count_if(set->heldMask.begin(), set->heldMask.end(), [](uint8_t m) { return m != 0; });
        TypingHistory history;
        for (int burst = 0; burst < 80; ++burst) {
            const auto [text, keys] = random.History(*set->snippets);
            // Feed it unit by unit as keystrokes would; the history also overflows and drops its oldest units.
            for (size_t i = 0; i < text.size(); ++i) {
                history.Append(text.substr(i, 1), keys.substr(i, 1));
                const MatchResult indexed = MatchRules(*set, history.typedText(), history.typedKeys());
                ASSERT_EQ(indexed, literal::MatchRules(*set, history.typedText(), history.typedKeys()))
                    << "seed " << seed << " burst " << burst << " unit " << i;
                matches += indexed.Matched();
                full += history.Length() == TypingHistory::kCapacity;
            }
            if (random.Uniform(0, 40) == 0) {
                history.Clear();
            }
        }
    }
    // The comparison means little unless many keystrokes complete an abbreviation.
    EXPECT_GT(matches, 5000u);
    EXPECT_GT(held, 500u);
    EXPECT_GT(full, 500u);
}

TEST(IndexedEquivalence, LockedDetectionMatchesTheLiteralScan) {
    size_t english = 0;
    size_t korean = 0;
    size_t folded = 0;
    for (uint32_t seed = 1; seed <= 120; ++seed) {
        RandomLists random(seed * 104729);
        const std::vector<Snippet> list = random.List(30);
        const bool ignoreCase = seed % 2 == 0;
        const auto level = static_cast<uint8_t>(1 + seed % 3);
        const auto set = testing::LockedSetOf(list, {.textMatch = false, .ignoreCase = ignoreCase}, level);
        ASSERT_TRUE(set);
        CheckDigester digester;
        ASSERT_TRUE(digester.Start(set->salt));
        TypingHistory history;
        for (int burst = 0; burst < 25; ++burst) {
            const auto [text, keys] = random.History(list);
            for (size_t i = 0; i < text.size(); ++i) {
                history.Append(text.substr(i, 1), keys.substr(i, 1));
                const LockedDetection indexed = DetectLocked(*set, digester, history.typedText(), history.typedKeys());
                const LockedDetection oracle = literal::DetectLocked(*set, history.typedText(), history.typedKeys());
                ASSERT_EQ(indexed.englishEntry, oracle.englishEntry) << "seed " << seed << " burst " << burst;
                ASSERT_EQ(indexed.hangulEntry, oracle.hangulEntry) << "seed " << seed << " burst " << burst;
                english += indexed.englishEntry >= 0;
                korean += indexed.hangulEntry >= 0;
                folded += indexed.englishEntry >= 0 && ignoreCase && level == 3;
            }
            history.Clear();
        }
    }
    EXPECT_GT(english, 300u);
    EXPECT_GT(korean, 300u);
    EXPECT_GT(folded, 50u);
}

}  // namespace
}  // namespace prm::expander
