#include "base/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace prm::base {
namespace {

TEST(Utf8, StrictDecodingRefusesTheWholeInput) {
    struct Row {
        const char* name;
        std::string bytes;
    };
    const Row rows[] = {
        {"overlong slash", "\xC0\xAF"},         {"overlong three-byte", "\xE0\x80\x80"},
        {"encoded surrogate", "\xED\xA0\x80"},  {"above U+10FFFF", "\xF4\x90\x80\x80"},
        {"truncated at the end", "ab\xEA\xB0"}, {"stray continuation", "a\x80"},
        {"invalid lead byte", "\xFF"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::u16string out = u"kept";
        EXPECT_FALSE(Utf8ToUtf16(row.bytes, out));
        EXPECT_EQ(out, u"kept");
    }
}

TEST(Utf8, RoundTripsEveryLengthAndReplacesUnpairedSurrogates) {
    const std::u16string text = u"a\u00E9\uAC00\U0001F600\U0010FFFF";
    const std::string bytes = Utf16ToUtf8(text);
    EXPECT_EQ(bytes, "a\xC3\xA9\xEA\xB0\x80\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF");
    std::u16string back;
    ASSERT_TRUE(Utf8ToUtf16(bytes, back));
    EXPECT_EQ(back, text);

    EXPECT_EQ(Utf16ToUtf8(std::u16string{u'x', 0xD800, u'y', 0xDC00}), "x\xEF\xBF\xBDy\xEF\xBF\xBD");
}

}  // namespace
}  // namespace prm::base
