#include "palette/palette_text.h"

#include <gtest/gtest.h>

namespace prm::palette {
namespace {

TEST(CodePointLabel, LabelsCodePointsUpToTheLimit) {
    struct Row {
        const char* name;
        std::u16string text;
        int maxCount;
        std::u16string expected;
    };
    const Row rows[] = {
        {"surrogate pair is one code point", u"A😀", 10, u"U+0041 U+1F600"},
        {"twelve with limit ten", u"abcdefghijkl", 10,
         u"U+0061 U+0062 U+0063 U+0064 U+0065 U+0066 U+0067 U+0068 U+0069 U+006A …"},
        {"exactly ten", u"abcdefghij", 10, u"U+0061 U+0062 U+0063 U+0064 U+0065 U+0066 U+0067 U+0068 U+0069 U+006A"},
        {"pair counts once against the limit", u"😀😀a", 2, u"U+1F600 U+1F600 …"},
        {"unpaired surrogates alone", std::u16string{0xDC00, 0xD800, u'b'}, 6, u"U+DC00 U+D800 U+0062"},
        {"high surrogate at the end", std::u16string{u'가', 0xD83D}, 6, u"U+AC00 U+D83D"},
        {"top of the range", u"\U0010FFFF", 6, u"U+10FFFF"},
        {"empty", u"", 6, u""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CodePointLabel(row.text, row.maxCount), row.expected);
    }
}

TEST(ItemDisplayText, MarksBlanksAndLineBreaks) {
    struct Row {
        const char* name;
        std::u16string text;
        std::u16string expected;
    };
    const Row rows[] = {
        {"three spaces", u"   ", u"␣␣␣"}, {"six spaces", u"      ", u"␣␣␣␣"},
        {"lone tab", u"\t", u"␣"},        {"ideographic space mixed", u" \u3000\t", u"␣␣␣"},
        {"CR LF", u"a\r\nb", u"a↵b"},     {"text with spaces kept", u" a b ", u" a b "},
        {"line feed only", u"\n", u"↵"},  {"empty", u"", u""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ItemDisplayText(row.text), row.expected);
    }
}

}  // namespace
}  // namespace prm::palette
