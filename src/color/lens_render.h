#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace prm::color {

// The picker reads a 15 × 15 block of pixels around the cursor; the centre sample is row 7, column 7.
inline constexpr int kSampleSide = 15;
inline constexpr int kSampleCount = kSampleSide * kSampleSide;
inline constexpr int kSampleCentre = kSampleSide / 2;

// Screen pixels as the screen gives them: 0x00RRGGBB, row by row from the top.
using SampleBlock = std::array<uint32_t, kSampleCount>;
// Samples whose position lies on no monitor.
using OffScreenBlock = std::array<bool, kSampleCount>;

// A size given for 96 DPI, at `dpi`, rounded as MulDiv rounds (half away from zero).
[[nodiscard]] int ScaleDpx(int value, int dpi);

// Every measure of the lens at one DPI, in lens pixels from its top-left corner.
struct LensGeometry {
    int dpi = 96;
    int cell = 9;        // side of one enlarged sample
    int border = 3;      // the band around the grid
    int size = 141;      // side of the whole (square) lens bitmap
    int frame = 1;       // thickness of each of the two centre frames
    int centre = 66;     // left and top of the centre cell
    int ring = 2;        // width of the dark rim of the round mask
    int labelLeft = 33;  // the code's box under the centre cell
    int labelTop = 89;
    int labelWidth = 74;
    int labelHeight = 19;
    int fontHeight = 12;  // label font height in pixels (made negative for a character height)
};

[[nodiscard]] LensGeometry LensGeometryForDpi(int dpi);

// Lens pixels are 0xAARRGGBB words of a top-down 32-bit DIB, `size` × `size`.
inline constexpr uint32_t kLensBorderColor = 0x404040;
inline constexpr uint32_t kCheckerLight = 0x9A9A9A;  // column and row of different parity
inline constexpr uint32_t kCheckerDark = 0x6E6E6E;
inline constexpr uint32_t kLensRimColor = 0x2A2A2A;
inline constexpr uint32_t kLabelBoxColor = 0x202020;

// The border band, the enlarged samples (off-screen ones as a gray checkerboard), the grid lines, both centre frames
// and the empty label box. The label's text is drawn over this by the caller, before the mask.
void DrawLensBody(const LensGeometry& geometry,
                  const SampleBlock& samples,
                  const OffScreenBlock& offScreen,
                  uint32_t* pixels);

// Cuts the square into a circle with an antialiased edge, a dark rim and a thin light inner ring, and stores the
// result premultiplied, as UpdateLayeredWindow with per-pixel alpha expects. Whatever alpha the drawing left (GDI text
// writes zero) is replaced.
void ApplyLensMask(const LensGeometry& geometry, uint32_t* pixels);

// The mask depends only on the geometry, so the picker computes it once per lens size instead of on every update.
struct LensMask {
    int size = 0;
    std::vector<uint8_t> alpha;  // per pixel, 0-255
    std::vector<uint8_t> zone;   // per pixel: 0 the drawing, 1 the light inner ring, 2 the dark rim
};
[[nodiscard]] LensMask MakeLensMask(const LensGeometry& geometry);
void ApplyLensMask(const LensMask& mask, uint32_t* pixels);

}  // namespace prm::color
