#include "mini/title_mark.h"

#include <gtest/gtest.h>

#include <vector>

namespace prm::mini {
namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kInk = 0x101010;

// A title strip in memory, 200×24 unless told.
struct Strip {
    int width = 200;
    int height = 24;
    std::vector<uint32_t> pixels = std::vector<uint32_t>(static_cast<size_t>(width) * height, kWhite);

    void Fill(int left, int right, int top, int bottom, uint32_t color) {
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                pixels[static_cast<size_t>(y) * width + x] = color;
            }
        }
    }
    // A "+" glyph 8 pixels wide with its bars through rows 6 to 17.
    void Plus(int left) {
        Fill(left + 3, left + 5, 6, 18, kInk);
        Fill(left, left + 8, 11, 13, kInk);
    }
    // Title letters as a solid run of ink.
    void Text(int left, int right) { Fill(left, right, 6, 18, kInk); }
};

const ui::Rect kFrame{100, 50, 500, 350};
const ui::Rect kStrip{102, 51, 302, 75};  // 200 × 24
const MarkMetrics kMetrics{96, 8, 16, 4};

TEST(TitleStrip, WithoutCompositorUsesCaptionMetrics) {
    StripInput input{kFrame, kFrame, 96, 30, 23, std::nullopt};
    EXPECT_EQ(TitleStrip(input), (ui::Rect{102, 51, 408, 80}));  // right 500−90−2, bottom 50+8+23−1
    input.dpi = 144;
    input.captionButtonWidth = 45;
    input.captionHeight = 34;
    EXPECT_EQ(TitleStrip(input), (ui::Rect{103, 51, 362, 95}));
}

TEST(TitleStrip, CaptionButtonBoundsWinAndTinyWindowsKeepAMinimumWidth) {
    StripInput input{{100, 50, 500, 350}, {93, 50, 507, 357}, 96, 30, 23, ui::Rect{300, 1, 406, 31}};
    EXPECT_EQ(TitleStrip(input), (ui::Rect{102, 51, 391, 80}));  // right 93+300−2, bottom 50+31−1
    input.captionButtons = ui::Rect{0, 0, 0, 31};                // empty width: not used
    EXPECT_EQ(TitleStrip(input).right, 408);
    StripInput drawnBorder{kFrame, kFrame, 96, 30, 23, std::nullopt, 4};  // no compositor: skip the 3D border
    EXPECT_EQ(TitleStrip(drawnBorder), (ui::Rect{106, 55, 408, 76}));     // bottom 50+4+23−1
    StripInput tiny{{100, 50, 140, 60}, {100, 50, 140, 60}, 96, 30, 23, std::nullopt};
    const ui::Rect strip = TitleStrip(tiny);
    EXPECT_EQ(strip.right, 110);  // at least 10 dpx wide
    EXPECT_EQ(strip.bottom, 60);  // never below the frame
}

TEST(PixelDistance, SumsChannels) {
    EXPECT_EQ(PixelDistance(0x000000, 0xFFFFFF), 765);
    EXPECT_EQ(PixelDistance(0x102030, 0x201000), 16 + 16 + 48);
    EXPECT_EQ(PixelDistance(0xFF123456, 0x00123456), 0);  // the alpha byte is not a colour
}

TEST(PlaceMark, OnThePlusOfTheMovedTitle) {
    Strip before;
    before.Text(10, 60);
    Strip after;
    after.Plus(10);
    after.Text(22, 72);
    auto mark = PlaceMark(before.pixels, after.pixels, kStrip, kFrame, kMetrics, false);
    ASSERT_TRUE(mark);
    EXPECT_FALSE(mark->badge);
    // The glyph's ink spans rows 6–17 (mid 11) from column 10; a 2 px margin all round, at least the glyph's height.
    EXPECT_EQ(*mark, (MarkPlacement{2 + 10 - 2, 1 + 11 - 8, 12, 16, kWhite, false}));
}

TEST(PlaceMark, AnIconFlushAgainstTheTitleIsNotTakenForThePlus) {
    Strip before;
    before.Fill(2, 18, 3, 19, 0x3050A0);  // a 16 px window icon ending right where the title starts
    before.Text(18, 70);
    Strip after = before;
    after.Fill(18, 200, 0, 24, kWhite);
    after.Plus(18);
    after.Text(30, 82);
    auto mark = PlaceMark(before.pixels, after.pixels, kStrip, kFrame, kMetrics, false);
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->x, 2 + 18 - 2);
}

TEST(PlaceMark, HintLooksLeftForAGlyphTheOldTitleAlreadyHad) {
    // The old title began with "+": the strip already showed a plus at 18; the first changed column (28) is blank.
    Strip before;
    before.Plus(18);
    before.Text(28, 70);
    Strip after;
    after.Plus(18);
    after.Text(34, 76);
    auto withHint = PlaceMark(before.pixels, after.pixels, kStrip, kFrame, kMetrics, true);
    ASSERT_TRUE(withHint);
    EXPECT_EQ(withHint->x, 2 + 18 - 2);
    auto without = PlaceMark(before.pixels, after.pixels, kStrip, kFrame, kMetrics, false);
    ASSERT_TRUE(without);
    EXPECT_EQ(without->x, 2 + 28 - 2);  // no hint: the changed column itself
}

TEST(PlaceMark, OwnDrawnTitleBarGetsABadgeInTheFirstEvenSpotFromTheRight) {
    Strip bar;
    bar.Fill(0, 200, 0, 24, 0x2B5797);    // a coloured bar that did not change at all
    bar.Fill(10, 60, 6, 18, kWhite);      // its own title text
    for (int x = 150; x < 200; x += 4) {  // buttons and icons drawn by the program
        bar.Fill(x, x + 2, 0, 24, 0x404040);
    }
    auto mark = PlaceMark(bar.pixels, bar.pixels, kStrip, kFrame, kMetrics, false);
    ASSERT_TRUE(mark);
    EXPECT_TRUE(mark->badge);
    // Box 14×20 at y0 = 2; tried from x = 174 leftwards by 8: 134 is the first whose area (with 2 px) is even.
    EXPECT_EQ(*mark, (MarkPlacement{2 + 134, 1 + 2, 14, 20, 0x2B5797, true}));
}

TEST(PlaceMark, NoMarkWhereNothingFits) {
    struct Case {
        const char* name;
        Strip before;
        Strip after;
        ui::Rect strip;
    };
    Strip busy;
    for (size_t i = 0; i < busy.pixels.size(); ++i) {
        busy.pixels[i] = (i * 2654435761u) & 0xFFFFFF;
    }
    Strip evenLeftThird = busy;  // the only even spot is left of the first third
    evenLeftThird.Fill(0, 60, 0, 24, kWhite);
    Strip moved;
    moved.Text(10, 60);
    Strip late;  // changed only in the last quarter, and no even spot either
    late.pixels = busy.pixels;
    Strip lateAfter = late;
    lateAfter.Fill(160, 170, 6, 18, kWhite);
    const Case cases[] = {
        {"busy bar", busy, busy, kStrip},
        {"even only in the first third", evenLeftThird, evenLeftThird, kStrip},
        {"strip too low", moved, moved, ui::Rect{102, 51, 302, 59}},
        {"change in the last quarter of a busy bar", late, lateAfter, kStrip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(PlaceMark(c.before.pixels, c.after.pixels, c.strip, kFrame, kMetrics, false));
    }
    Strip shorter;
    shorter.pixels.resize(100);
    EXPECT_FALSE(PlaceMark(shorter.pixels, moved.pixels, kStrip, kFrame, kMetrics, false));  // failed capture
    EXPECT_FALSE(PlaceMark(shorter.pixels, shorter.pixels, kStrip, kFrame, kMetrics, false));
}

TEST(PlaceMark, ScalesWithDpi) {
    Strip before;
    before.width = 300;
    before.height = 36;
    before.pixels.assign(300 * 36, kWhite);
    before.Text(15, 90);
    Strip after = before;
    after.pixels.assign(300 * 36, kWhite);
    after.Fill(15, 27, 16, 19, kInk);  // a 12 px plus at 150 %
    after.Fill(20, 23, 9, 27, kInk);
    after.Text(33, 108);
    const ui::Rect strip{103, 51, 403, 87};
    auto mark = PlaceMark(before.pixels, after.pixels, strip, kFrame, MarkMetrics{144, 12, 24, 6}, false);
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->width, 12 + 2 * 3);
    EXPECT_EQ(mark->x, 3 + 15 - 3);
    EXPECT_EQ(mark->height, 24);
    EXPECT_EQ(mark->y, 1 + (9 + 26) / 2 - 12);
}

}  // namespace
}  // namespace prm::mini
