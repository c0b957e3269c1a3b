#include "color/color_formats.h"

#include <gtest/gtest.h>

#include "storage/settings.h"

namespace prm::color {
namespace {

TEST(FormatColorCode, FiveFormats) {
    struct Row {
        const char* name;
        ColorValue color;
        int format;
        bool hash;
        std::u16string expected;
    };
    const ColorValue sample = MakeColor(0x12, 0xAB, 0xEF);
    const ColorValue white = MakeColor(255, 255, 255);
    const Row rows[] = {
        {"HTML", sample, 0, true, u"#12ABEF"},
        {"html", sample, 1, true, u"#12abef"},
        {"RGB()", sample, 2, true, u"RGB(18,171,239)"},
        {"C++", sample, 3, true, u"0x00EFAB12"},
        {"Delphi", sample, 4, true, u"$00EFAB12"},
        {"HTML without hash", white, 0, false, u"FFFFFF"},
        {"html without hash", sample, 1, false, u"12abef"},
        {"hash has no effect on RGB()", MakeColor(0, 0, 0), 2, false, u"RGB(0,0,0)"},
        {"white as C++", white, 3, false, u"0x00FFFFFF"},
        {"white as Delphi", white, 4, true, u"$00FFFFFF"},
        {"index above range", sample, 5, true, u""},
        {"negative index", sample, -1, true, u""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FormatColorCode(row.color, row.format, row.hash), row.expected);
    }
}

TEST(FormatColorCode, NamesAndClamping) {
    const std::u16string_view names[] = {u"HTML", u"html", u"RGB()", u"C++", u"Delphi"};
    for (int i = 0; i < kFormatCount; ++i) {
        EXPECT_EQ(ColorFormatName(i), names[i]);
    }
    EXPECT_TRUE(ColorFormatName(5).empty());
    EXPECT_EQ(ClampColorFormat(-7), 0);
    EXPECT_EQ(ClampColorFormat(3), 3);
    EXPECT_EQ(ClampColorFormat(9), 4);
}

TEST(CopyColorCode, FollowsTheCopySettings) {
    storage::AppSettings settings;  // format 0 with "#"
    const ColorValue color = MakeColor(0x12, 0xAB, 0xEF);
    EXPECT_EQ(CopyColorCode(color, settings), u"#12ABEF");
    settings.colorIncludeHash = false;
    EXPECT_EQ(CopyColorCode(color, settings), u"12ABEF");
    settings.colorFormat = 99;  // a stored value out of range counts as the last format
    EXPECT_EQ(CopyColorCode(color, settings), u"$00EFAB12");
    settings.colorFormat = -2;
    EXPECT_EQ(CopyColorCode(color, settings), u"12ABEF");
}

TEST(ParseHexColor, AcceptsSixOrThreeDigitsOnly) {
    struct Row {
        const char* name;
        std::u16string text;
        bool ok;
        ColorValue color;
    };
    const Row rows[] = {
        {"lower case with hash", u"#12abef", true, MakeColor(0x12, 0xAB, 0xEF)},
        {"spaces anywhere", u"12 AB EF", true, MakeColor(0x12, 0xAB, 0xEF)},
        {"three digits doubled", u"#1aE", true, MakeColor(0x11, 0xAA, 0xEE)},
        {"tabs, line breaks and wide spaces", u"\t# 1 2\u3000ab\u00A0ef\r\n", true, MakeColor(0x12, 0xAB, 0xEF)},
        {"five digits", u"#12abe", false, 0},
        {"not a hex digit", u"12abeg", false, 0},
        {"C++ form", u"0x00EFAB12", false, 0},
        {"two hash signs", u"##12abef", false, 0},
        {"hash not at the start", u"12#abef", false, 0},
        {"seven digits", u"#12abef0", false, 0},
        {"a full-width digit", u"12abe\uFF10", false, 0},
        {"hash only", u"#", false, 0},
        {"empty", u"", false, 0},
        {"long text", std::u16string(100000, u'a'), false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ColorValue color = 0x00ABCDEF;
        EXPECT_EQ(ParseHexColor(row.text, color), row.ok);
        EXPECT_EQ(color, row.ok ? row.color : 0x00ABCDEFu);
    }
}

TEST(ParseHexColor, ReadsBackEveryHtmlCode) {
    for (const ColorValue color : {0x00000000u, 0x00FFFFFFu, 0x00EFAB12u, 0x00010203u}) {
        for (const int format : {0, 1}) {
            for (const bool hash : {false, true}) {
                ColorValue read = 0;
                ASSERT_TRUE(ParseHexColor(FormatColorCode(color, format, hash), read));
                EXPECT_EQ(read, color);
            }
        }
    }
}

}  // namespace
}  // namespace prm::color
