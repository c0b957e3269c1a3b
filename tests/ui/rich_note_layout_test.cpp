#include "ui/rich_note_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace prm::ui {
namespace {

constexpr int kUnit = 10;  // every UTF-16 unit, space included, is 10 px wide
constexpr int kLine = 20;

int MeasureUnits(std::u16string_view text) {
    return static_cast<int>(text.size()) * kUnit;
}

struct Placed {
    std::u16string text;
    int x;
    int y;
    friend bool operator==(const Placed&, const Placed&) = default;
    friend void PrintTo(const Placed& p, std::ostream* out) {
        *out << "(" << p.text.size() << " units at " << p.x << "," << p.y << ")";
    }
};

std::vector<Placed> Positions(const RichNoteLayout& layout) {
    std::vector<Placed> placed;
    for (const RichNotePiece& piece : layout.pieces) {
        placed.push_back({std::u16string(piece.text), piece.x, piece.y});
    }
    return placed;
}

RichNoteLayout LayOut(std::u16string text, int width) {
    return LayoutRichNote({{std::move(text), kSystemTextColor}}, width, kLine, MeasureUnits);
}

TEST(RichNoteLayout, WrapsWordsBreaksLongOnesAndHonoursLineFeeds) {
    struct Row {
        const char* name;
        std::u16string text;
        int width;
        std::vector<Placed> expected;
        int height;
    };
    const Row rows[] = {
        {"word that does not fit the rest moves down", u"hello world", 100, {{u"hello", 0, 0}, {u"world", 0, 20}}, 40},
        {"exact fit stays on the line", u"abc def", 70, {{u"abc", 0, 0}, {u"def", 40, 0}}, 20},
        {"word wider than the width breaks between characters",
         u"abcdefg",
         30,
         {{u"a", 0, 0}, {u"b", 10, 0}, {u"c", 20, 0}, {u"d", 0, 20}, {u"e", 10, 20}, {u"f", 20, 20}, {u"g", 0, 40}},
         60},
        {"long word after a short one starts on a new line",
         u"ab cdefg",
         40,
         {{u"ab", 0, 0}, {u"c", 0, 20}, {u"d", 10, 20}, {u"e", 20, 20}, {u"f", 30, 20}, {u"g", 0, 40}},
         60},
        {"line feeds, an empty line between", u"a\n\nb", 100, {{u"a", 0, 0}, {u"b", 0, 40}}, 60},
        {"trailing line feed adds no line", u"a\n", 100, {{u"a", 0, 0}}, 20},
        {"only a line feed", u"\n", 100, {}, 20},
        {"spaces at the start of the text take no room", u"   a", 100, {{u"a", 0, 0}}, 20},
        {"spaces after a line feed take no room", u"a\n  b", 100, {{u"a", 0, 0}, {u"b", 0, 20}}, 40},
        {"spaces before a wrap are not carried over", u"aaaa   bbbb", 60, {{u"aaaa", 0, 0}, {u"bbbb", 0, 20}}, 40},
        {"several spaces between words count", u"a   b", 100, {{u"a", 0, 0}, {u"b", 40, 0}}, 20},
        {"only spaces", u"    ", 100, {}, 0},
        {"empty", u"", 100, {}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const RichNoteLayout layout = LayOut(row.text, row.width);
        EXPECT_EQ(Positions(layout), row.expected);
        EXPECT_EQ(layout.height, row.height);
    }
}

TEST(RichNoteLayout, NeverSplitsASurrogatePair) {
    // Three emoji of two units (20 px) each in a 30 px note: one per line, each pair whole.
    const RichNoteLayout layout = LayOut(u"😀😀😀", 30);
    EXPECT_EQ(Positions(layout), (std::vector<Placed>{{u"😀", 0, 0}, {u"😀", 0, 20}, {u"😀", 0, 40}}));
    EXPECT_EQ(layout.height, 60);
}

TEST(RichNoteLayout, RunsContinueOnTheSameLineWithTheirOwnColors) {
    const std::vector<RichNoteRun> runs = {{u"빨강 ", 0x0000FF}, {u"보통 글자", kSystemTextColor}, {u"\n끝", 0x00FF00}};
    const RichNoteLayout layout = LayoutRichNote(runs, 100, kLine, MeasureUnits);
    ASSERT_EQ(layout.pieces.size(), 4u);
    EXPECT_EQ(layout.pieces[0].text, u"빨강");
    EXPECT_EQ(layout.pieces[0].color, 0x0000FF);
    EXPECT_EQ(layout.pieces[1].text, u"보통");
    EXPECT_EQ(layout.pieces[1].x, 30);  // after "빨강" and its space
    EXPECT_EQ(layout.pieces[1].color, kSystemTextColor);
    EXPECT_EQ(layout.pieces[2].text, u"글자");
    EXPECT_EQ(layout.pieces[2].x, 60);
    EXPECT_EQ(layout.pieces[3].text, u"끝");
    EXPECT_EQ(layout.pieces[3].y, 20);
    EXPECT_EQ(layout.pieces[3].color, 0x00FF00);
    EXPECT_EQ(layout.height, 40);
}

TEST(RichNoteLayout, NothingAtZeroOrNegativeWidth) {
    for (int width : {0, -5}) {
        SCOPED_TRACE(width);
        const RichNoteLayout layout = LayOut(u"text", width);
        EXPECT_TRUE(layout.pieces.empty());
        EXPECT_EQ(layout.height, 0);
    }
}

}  // namespace
}  // namespace prm::ui
