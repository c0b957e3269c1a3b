#include "color/lens_render.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace prm::color {
namespace {

constexpr uint32_t kCentre = 0x00C08040;  // 0x00RRGGBB, as the screen gives it
constexpr uint32_t kNeighbour = 0x00123456;

// Grid lines darken by 28/255: each channel × 227 ÷ 255.
constexpr uint32_t kCentreLine = 0x00AA7138;
constexpr uint32_t kNeighbourLine = 0x00102E4C;

std::vector<uint32_t> Render(const LensGeometry& g, const OffScreenBlock& offScreen = {}) {
    SampleBlock samples;
    samples.fill(kNeighbour);
    samples[kSampleCentre * kSampleSide + kSampleCentre] = kCentre;
    std::vector<uint32_t> pixels(static_cast<size_t>(g.size) * g.size, 0xDEADBEEF);
    DrawLensBody(g, samples, offScreen, pixels.data());
    ApplyLensMask(g, pixels.data());
    return pixels;
}

char Letter(uint32_t pixel) {
    switch (pixel) {
        case 0xFF000000:
            return 'K';
        case 0xFFFFFFFF:
            return 'W';
        case 0xFF000000 | kCentre:
            return 'S';
        case 0xFF000000 | kCentreLine:
            return 's';
        case 0xFF000000 | kNeighbour:
            return 'N';
        case 0xFF000000 | kNeighbourLine:
            return 'n';
        default:
            return '?';
    }
}

// The square around the centre cell, one letter a pixel, from (first, first).
void ExpectPicture(const LensGeometry& g,
                   const std::vector<uint32_t>& pixels,
                   int first,
                   const std::vector<std::string>& rows) {
    for (size_t dy = 0; dy < rows.size(); ++dy) {
        std::string seen;
        for (size_t dx = 0; dx < rows[dy].size(); ++dx) {
            seen += Letter(pixels[(first + dy) * g.size + first + dx]);
        }
        EXPECT_EQ(seen, rows[dy]) << "row " << first + dy;
    }
}

TEST(LensGeometry, MeasuresAt96And144Dpi) {
    const LensGeometry at96 = LensGeometryForDpi(96);
    EXPECT_EQ(at96.cell, 9);
    EXPECT_EQ(at96.border, 3);
    EXPECT_EQ(at96.size, 141);
    EXPECT_EQ(at96.frame, 1);
    EXPECT_EQ(at96.centre, 66);
    EXPECT_EQ(at96.labelLeft, 33);
    EXPECT_EQ(at96.labelTop, 89);
    EXPECT_EQ(at96.labelWidth, 74);
    EXPECT_EQ(at96.labelHeight, 19);

    // MulDiv rounds halves away from zero: 13.5 → 14, 4.5 → 5, 1.5 → 2, 28.5 → 29.
    const LensGeometry at144 = LensGeometryForDpi(144);
    EXPECT_EQ(at144.cell, 14);
    EXPECT_EQ(at144.border, 5);
    EXPECT_EQ(at144.size, 220);
    EXPECT_EQ(at144.frame, 2);
    EXPECT_EQ(at144.centre, 103);
    EXPECT_EQ(at144.ring, 3);
    EXPECT_EQ(at144.labelWidth, 111);
    EXPECT_EQ(at144.labelHeight, 29);
    EXPECT_EQ(at144.labelLeft, 54);
    EXPECT_EQ(at144.labelTop, 138);
    EXPECT_EQ(at144.fontHeight, 18);

    EXPECT_EQ(LensGeometryForDpi(0).size, 141);  // an unknown DPI counts as 96
}

TEST(LensRender, CentreCellFramedBlackThenWhiteAt96Dpi) {
    const LensGeometry g = LensGeometryForDpi(96);
    ExpectPicture(g, Render(g), 63,
                  {
                      "NNNnNNNNNNNNnNN",
                      "NKKKKKKKKKKKKKN",
                      "NKWWWWWWWWWWWKN",
                      "nKWsssssssssWKn",
                      "NKWsSSSSSSSSWKN",
                      "NKWsSSSSSSSSWKN",
                      "NKWsSSSSSSSSWKN",
                      "NKWsSSSSSSSSWKN",
                      "NKWsSSSSSSSSWKN",
                      "NKWsSSSSSSSSWKN",
                      "NKWsSSSSSSSSWKN",
                      "NKWsSSSSSSSSWKN",
                      "nKWWWWWWWWWWWKn",
                      "NKKKKKKKKKKKKKN",
                      "NNNnNNNNNNNNnNN",
                  });
}

TEST(LensRender, CentreCellFramedBlackThenWhiteAt144Dpi) {
    const LensGeometry g = LensGeometryForDpi(144);
    const std::string inside = "NKKWWsSSSSSSSSSSSSSWWKKN";
    ExpectPicture(g, Render(g), 98,
                  {
                      "NNNNNnNNNNNNNNNNNNNnNNNN",
                      "NKKKKKKKKKKKKKKKKKKKKKKN",
                      "NKKKKKKKKKKKKKKKKKKKKKKN",
                      "NKKWWWWWWWWWWWWWWWWWWKKN",
                      "NKKWWWWWWWWWWWWWWWWWWKKN",
                      "nKKWWssssssssssssssWWKKn",
                      inside,
                      inside,
                      inside,
                      inside,
                      inside,
                      inside,
                      inside,
                      inside,
                      inside,
                      inside,
                      inside,
                      inside,
                      inside,
                      "nKKWWWWWWWWWWWWWWWWWWKKn",
                      "NKKWWWWWWWWWWWWWWWWWWKKN",
                      "NKKKKKKKKKKKKKKKKKKKKKKN",
                      "NKKKKKKKKKKKKKKKKKKKKKKN",
                      "NNNNNnNNNNNNNNNNNNNnNNNN",
                  });
}

TEST(LensRender, OffScreenCellsShowTheCheckerboard) {
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        const LensGeometry g = LensGeometryForDpi(dpi);
        OffScreenBlock offScreen{};
        for (int row = 0; row < kSampleSide; ++row) {
            offScreen[row * kSampleSide + 0] = true;
            offScreen[row * kSampleSide + 1] = true;
        }
        const auto pixels = Render(g, offScreen);
        const int y = g.centre + g.cell / 2;  // row 7
        const auto at = [&](int column) { return pixels[y * g.size + g.border + column * g.cell + g.cell / 2]; };
        EXPECT_EQ(at(0), 0xFF9A9A9Au);  // column 0, row 7: parities differ
        EXPECT_EQ(at(1), 0xFF6E6E6Eu);  // both odd
        EXPECT_EQ(at(2), 0xFF000000u | kNeighbour);
        // The grid line over a checker cell is darkened like any other: 110 × 227 ÷ 255 = 97.
        EXPECT_EQ(pixels[y * g.size + g.border + g.cell], 0xFF616161u);
    }
}

TEST(LensRender, LabelBoxUnderTheCentreCell) {
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        const LensGeometry g = LensGeometryForDpi(dpi);
        const auto pixels = Render(g);
        const auto at = [&](int x, int y) { return pixels[y * g.size + x]; };
        const int right = g.labelLeft + g.labelWidth - 1;
        const int bottom = g.labelTop + g.labelHeight - 1;
        EXPECT_EQ(at(g.labelLeft, g.labelTop), 0xFF202020u);
        EXPECT_EQ(at(right, bottom), 0xFF202020u);
        EXPECT_NE(at(g.labelLeft - 1, g.labelTop), 0xFF202020u);
        EXPECT_NE(at(right + 1, bottom), 0xFF202020u);
        EXPECT_NE(at(g.labelLeft, g.labelTop - 1), 0xFF202020u);
        EXPECT_NE(at(right, bottom + 1), 0xFF202020u);
    }
}

TEST(LensRender, RoundMaskIsPremultipliedWithRimAndInnerRing) {
    const LensGeometry g = LensGeometryForDpi(96);
    const auto pixels = Render(g);
    const auto at = [&](int x, int y) { return pixels[y * g.size + x]; };
    EXPECT_EQ(at(0, 0), 0u);  // outside the circle: fully transparent
    EXPECT_EQ(at(140, 140), 0u);
    EXPECT_EQ(at(70, 0), 0x80151515u);  // d = 70 = R - 0.5: half covered, 42 × 128 ÷ 255 = 21
    EXPECT_EQ(at(70, 1), 0xFF2A2A2Au);  // the dark rim
    EXPECT_EQ(at(70, 2), 0xFF2A2A2Au);
    EXPECT_EQ(at(70, 3), 0xFFA5B1BCu);  // the light inner ring over a neighbour's grid line
    EXPECT_EQ(at(70, 4), 0xFF000000u | kNeighbour);
    EXPECT_EQ(at(1, 70), 0xFF2A2A2Au);  // the same on every side
    EXPECT_EQ(at(139, 70), 0xFF2A2A2Au);
    EXPECT_EQ(at(70, 139), 0xFF2A2A2Au);
    // Premultiplied: no channel exceeds alpha anywhere.
    for (uint32_t pixel : pixels) {
        const uint32_t a = pixel >> 24;
        ASSERT_LE((pixel >> 16) & 0xFF, a);
        ASSERT_LE((pixel >> 8) & 0xFF, a);
        ASSERT_LE(pixel & 0xFF, a);
    }
}

TEST(LensRender, TextAlphaLeftByGdiIsReplaced) {
    const LensGeometry g = LensGeometryForDpi(96);
    std::vector<uint32_t> pixels(static_cast<size_t>(g.size) * g.size, 0x00FFFFFF);  // white text, alpha 0
    ApplyLensMask(g, pixels.data());
    EXPECT_EQ(pixels[70 * g.size + 70], 0xFFFFFFFFu);
}

}  // namespace
}  // namespace prm::color
