#include "base/text_units.h"

#include <gtest/gtest.h>

namespace prm::base {
namespace {

TEST(TextUnits, ClassifiesHangulCodePointsCaseAndWhiteSpace) {
    EXPECT_TRUE(ContainsHangul(u"a가"));
    EXPECT_TRUE(ContainsHangul(u"\u3164"));  // filler
    EXPECT_TRUE(ContainsHangul(u"\u318E"));
    EXPECT_TRUE(ContainsHangul(u"\u1100"));
    EXPECT_FALSE(ContainsHangul(u"\u318F\u3130abc"));

    EXPECT_EQ(CountCodePoints(u"\U0001F600"), 1u);
    EXPECT_EQ(CountCodePoints(u"a\U0001F600b"), 3u);
    EXPECT_EQ(CountCodePoints(std::u16string{0xDC00, 0xD800}), 2u);  // reversed pair: two units, two counts
    EXPECT_EQ(CountCodePoints(std::u16string{0xD800}), 1u);

    EXPECT_EQ(AsciiLower(u"AbZ가ÀÉ"), u"abz가ÀÉ");
    EXPECT_TRUE(AsciiEqualsIgnoreCase(u"ABCx", u"abcy", 3));
    EXPECT_FALSE(AsciiEqualsIgnoreCase(u"ABCx", u"abcy", 4));
    EXPECT_FALSE(AsciiEqualsIgnoreCase(u"ab", u"abc", 3));
    EXPECT_FALSE(AsciiEqualsIgnoreCase(u"À", u"à", 1));

    for (char16_t unit : {u'\t', u'\n', u' ', u'\u0085', u'\u00A0', u'\u1680', u'\u2000', u'\u200A', u'\u2028',
                          u'\u202F', u'\u205F', u'\u3000'}) {
        EXPECT_TRUE(IsWhiteSpace(unit)) << static_cast<int>(unit);
    }
    for (char16_t unit : {u'a', u'\u200B', u'\uFEFF', u'\u180E', u'가'}) {
        EXPECT_FALSE(IsWhiteSpace(unit)) << static_cast<int>(unit);
    }
}

TEST(TextUnits, CutAtUnitLimitNeverSplitsASurrogatePair) {
    struct Row {
        const char* name;
        std::u16string text;
        size_t maxUnits;
        std::u16string expected;
    };
    const Row rows[] = {
        {"short enough", u"abc", 3, u"abc"},
        {"plain cut", u"abcd", 2, u"ab"},
        {"pair across the cut", u"a😀b", 2, u"a"},
        {"pair before the cut", u"a😀b", 3, u"a😀"},
        {"lone high surrogate at the cut", std::u16string{u'a', 0xD800, u'b'}, 2, std::u16string{u'a', 0xD800}},
        {"zero", u"ab", 0, u""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CutAtUnitLimit(row.text, row.maxUnits), row.expected);
    }
}

TEST(TextUnits, DecodesCharactersAndTrimsWhiteSpace) {
    const std::u16string text{u'a', 0xD83D, 0xDE00, 0xDC00, 0xD800};  // a, 😀, lone low, lone high at the end
    EXPECT_EQ(DecodeCodePoint(text, 0).codePoint, U'a');
    EXPECT_EQ(DecodeCodePoint(text, 1).codePoint, U'\U0001F600');
    EXPECT_EQ(DecodeCodePoint(text, 1).units, 2u);
    EXPECT_EQ(DecodeCodePoint(text, 2).codePoint, 0xDE00u);  // the second half read alone
    EXPECT_EQ(DecodeCodePoint(text, 3).units, 1u);
    EXPECT_EQ(DecodeCodePoint(text, 4).codePoint, 0xD800u);

    EXPECT_EQ(LastCharacterUnits(u""), 0u);
    EXPECT_EQ(LastCharacterUnits(u"a"), 1u);
    EXPECT_EQ(LastCharacterUnits(u"a😀"), 2u);
    EXPECT_EQ(LastCharacterUnits(std::u16string{u'a', 0xDC00}), 1u);
    EXPECT_EQ(LastCharacterUnits(std::u16string{0xDC00, 0xD800}), 1u);

    std::u16string built;
    AppendCodePoint(built, U'가');
    AppendCodePoint(built, U'\U0010FFFF');
    EXPECT_EQ(built, (std::u16string{u'가', 0xDBFF, 0xDFFF}));

    EXPECT_EQ(TrimWhiteSpace(u"\u3000 a b\t\u00A0"), u"a b");
    EXPECT_EQ(TrimWhiteSpace(u" \u2028 "), u"");
    EXPECT_EQ(TrimWhiteSpace(u"\u200Bx"), u"\u200Bx");  // zero width space is not White_Space

    EXPECT_EQ(DecimalText(0), u"0");
    EXPECT_EQ(DecimalText(1409), u"1409");
    EXPECT_EQ(DecimalText(18446744073709551615u), u"18446744073709551615");
}

}  // namespace
}  // namespace prm::base
