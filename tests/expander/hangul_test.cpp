#include "expander/hangul.h"

#include <gtest/gtest.h>

#include <random>

namespace prm::expander {
namespace {

TEST(Hangul, KeysToHangulComposesSyllables) {
    struct Row {
        const char* name;
        std::u16string keys;
        std::u16string hangul;
    };
    const Row rows[] = {
        {"plain syllable", u"rk", u"가"},
        {"shifted initial", u"RK", u"까"},
        {"capital without a shifted jamo", u"rK", u"가"},
        {"compound final", u"ekfr", u"닭"},
        {"compound final splits before a vowel", u"ekfrl", u"달기"},
        {"final moves to the next syllable", u"dkssud", u"안녕"},
        {"compound vowel alone", u"hk", u"ㅘ"},
        {"two consonants never join", u"rt", u"ㄱㅅ"},
        {"non-key passes through and ends the syllable", u"a1b", u"ㅁ1ㅠ"},
        {"compound final from consonant after final", u"rkrt", u"갃"},
        {"compound final split keeps first part", u"rkrtk", u"각사"},
        {"shifted final moves whole", u"ekRk", u"다까"},
        {"tense consonant that is no final starts a syllable", u"rkE", u"가ㄸ"},
        {"vowel after lone vowel that does not join", u"kk", u"ㅏㅏ"},
        {"compound vowel after moved final", u"rkfhk", u"가롸"},
        {"empty", u"", u""},
        {"Hangul input passes through", u"가r", u"가ㄱ"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(KeysToHangul(row.keys), row.hangul);
    }
}

TEST(Hangul, HangulToKeysGivesTheTypingKeys) {
    struct Row {
        const char* name;
        std::u16string text;
        bool ok;
        std::u16string keys;
    };
    const Row rows[] = {
        {"compound final", u"닭", true, u"ekfr"},
        {"tense initial", u"까", true, u"Rk"},
        {"shifted vowel", u"얘", true, u"dO"},
        {"compound jamo", u"ㄳ", true, u"rt"},
        {"digit passes", u"가1", true, u"rk1"},
        {"compound vowel", u"와", true, u"dhk"},
        {"latin passes unchanged", u"Ab가", true, u"Abrk"},
        {"surrogate pair passes", u"가\U0001F600", true, u"rk\U0001F600"},
        {"conjoining jamo", u"\u1100\u1161", false, u""},
        {"archaic letter", u"가\u318D", false, u""},
        {"compatibility filler", u"\u3164", false, u""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::u16string keys;
        ASSERT_EQ(HangulToKeys(row.text, keys), row.ok);
        if (row.ok) {
            EXPECT_EQ(keys, row.keys);
        }
    }
}

TEST(Hangul, JamoKeys) {
    EXPECT_EQ(JamoKey(u'ㄲ'), u'R');
    EXPECT_EQ(JamoKey(u'ㅖ'), u'P');
    EXPECT_EQ(JamoKey(u'ㅁ'), u'a');
    EXPECT_EQ(JamoKey(u'ㅘ'), std::nullopt);
    EXPECT_EQ(JamoKey(u'a'), std::nullopt);
    std::u16string out = u"x";
    EXPECT_TRUE(JamoToKeys(u'ㄺ', out));
    EXPECT_TRUE(JamoToKeys(u'ㅢ', out));
    EXPECT_FALSE(JamoToKeys(u'\u318D', out));
    EXPECT_EQ(out, u"xfrml");
}

// Round trip does not hold for jamo (ㄳ → rt → ㄱㅅ) but does for every syllable and any run of syllables: the
// automaton always moves a final back when the next syllable's vowel arrives.
TEST(Hangul, EverySyllableRoundTrips) {
    std::u16string keys;
    ASSERT_TRUE(HangulToKeys(u"ㄳ", keys));
    EXPECT_EQ(KeysToHangul(keys), u"ㄱㅅ");
    for (char16_t s = 0xAC00; s <= 0xD7A3; ++s) {
        const std::u16string text(1, s);
        ASSERT_TRUE(HangulToKeys(text, keys));
        ASSERT_EQ(KeysToHangul(keys), text) << static_cast<int>(s);
    }
    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> syllable(0xAC00, 0xD7A3);
    for (int run = 0; run < 2000; ++run) {
        std::u16string text;
        for (int i = 0; i < 1 + run % 6; ++i) {
            text.push_back(static_cast<char16_t>(syllable(random)));
        }
        ASSERT_TRUE(HangulToKeys(text, keys));
        ASSERT_EQ(KeysToHangul(keys), text);
    }
}

}  // namespace
}  // namespace prm::expander
