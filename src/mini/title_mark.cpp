#include "mini/title_mark.h"

#include <algorithm>
#include <cstdlib>

namespace prm::mini {

namespace {

constexpr int kMovedThreshold = 90;  // a column where the text moved differs by more than this
constexpr int kInkThreshold = 80;    // ink against the title bar's background
constexpr int kUniformLimit = 24;    // a badge spot is even when every pixel is closer than this

int Dpx(int value, int dpi) {
    return static_cast<int>((static_cast<int64_t>(value) * dpi + 48) / 96);
}

// Pixels of a W×H strip, row by row.
class Pixels {
public:
    Pixels(std::span<const uint32_t> pixels, int width) : pixels_(pixels), width_(width) {}
    [[nodiscard]] uint32_t At(int row, int column) const { return pixels_[static_cast<size_t>(row) * width_ + column]; }

private:
    std::span<const uint32_t> pixels_;
    int width_;
};

std::optional<MarkPlacement> PlaceOnMovedText(const Pixels& before,
                                              const Pixels& after,
                                              int width,
                                              int height,
                                              const ui::Rect& strip,
                                              const ui::Rect& frame,
                                              const MarkMetrics& m,
                                              bool hint,
                                              bool& tryBadge) {
    int moved = -1;
    for (int column = 0; column < width && moved < 0; ++column) {
        for (int row = 0; row < height; ++row) {
            if (PixelDistance(before.At(row, column), after.At(row, column)) > kMovedThreshold) {
                moved = column;
                break;
            }
        }
    }
    if (moved < 0 || moved >= (3 * width) / 4) {
        tryBadge = true;
        return std::nullopt;
    }
    const uint32_t background = after.At(height / 2, width - 3);
    const auto inked = [&](int row, int column) {
        return PixelDistance(after.At(row, column), background) > kInkThreshold;
    };
    const auto hasInk = [&](int column) {
        for (int row = 0; row < height; ++row) {
            if (inked(row, column)) {
                return true;
            }
        }
        return false;
    };
    const int lo = std::max(0, moved - Dpx(3, m.dpi) - m.spaceWidth - m.plusWidth);
    int c = moved;
    if (hint) {
        while (c > lo && !hasInk(c)) {
            --c;
        }
    }
    // Left of the first changed column only the glyph's own faint edge can belong to the new "+": a column that
    // did not change at all is something that stood there before (a window icon drawn flush against the title),
    // unless the old title itself began with "+".
    const auto changed = [&](int column) {
        for (int row = 0; row < height; ++row) {
            if (before.At(row, column) != after.At(row, column)) {
                return true;
            }
        }
        return false;
    };
    while (c - 1 >= lo && hasInk(c - 1) && (hint || changed(c - 1))) {
        --c;
    }
    const int start = hasInk(c) ? c : moved;
    const int end = std::min(start + m.plusWidth + 1, width);
    if (start >= end) {
        return std::nullopt;
    }
    int top = -1;
    int bottom = -1;
    for (int row = 0; row < height; ++row) {
        for (int column = start; column < end; ++column) {
            if (inked(row, column)) {
                top = top < 0 ? row : top;
                bottom = row;
                break;
            }
        }
    }
    if (top < 0) {
        return std::nullopt;
    }
    const int margin = Dpx(2, m.dpi);
    const int mid = (top + bottom) / 2;
    MarkPlacement placement;
    placement.color = after.At(mid, start - 2 > 0 ? start - 2 : 0);
    placement.width = m.plusWidth + 2 * margin;
    placement.height = std::max(bottom - top + 1 + 2 * margin, m.plusHeight);
    placement.x = strip.left - frame.left + start - margin;
    placement.y = strip.top - frame.top + mid - placement.height / 2;
    placement.badge = false;
    return placement;
}

std::optional<MarkPlacement> PlaceBadge(const Pixels& after,
                                        int width,
                                        int height,
                                        const ui::Rect& strip,
                                        const ui::Rect& frame,
                                        const MarkMetrics& m) {
    const int boxWidth = Dpx(6, m.dpi) + m.plusWidth;
    const int boxHeight = std::min(Dpx(4, m.dpi) + m.plusHeight, height - 2);
    const int y0 = (height - boxHeight) / 2;
    const int step = std::max(1, Dpx(8, m.dpi));
    for (int x = width - Dpx(12, m.dpi) - boxWidth; x > width / 3; x -= step) {
        const uint32_t ref = after.At(y0, x);
        bool uniform = true;
        const int rowEnd = std::min(y0 + boxHeight + 2, height);
        const int columnEnd = std::min(x + boxWidth + 2, width);
        for (int row = std::max(0, y0 - 2); row < rowEnd && uniform; ++row) {
            for (int column = std::max(0, x - 2); column < columnEnd; ++column) {
                if (PixelDistance(after.At(row, column), ref) >= kUniformLimit) {
                    uniform = false;
                    break;
                }
            }
        }
        if (uniform) {
            return MarkPlacement{
                strip.left - frame.left + x, strip.top - frame.top + y0, boxWidth, boxHeight, ref, true};
        }
    }
    return std::nullopt;
}

}  // namespace

ui::Rect TitleStrip(const StripInput& input) {
    const ui::Rect& f = input.frame;
    const ui::Rect& r = input.window;
    int rightLimit = f.right - 3 * input.captionButtonWidth;
    // The 8 dpx allow for the compositor's frame above the caption; a drawn border is measured instead.
    int bottomLimit = f.top + (input.border > 0 ? input.border : Dpx(8, input.dpi)) + input.captionHeight;
    if (input.captionButtons && input.captionButtons->Width() > 0) {
        rightLimit = r.left + input.captionButtons->left;
        bottomLimit = r.top + input.captionButtons->bottom;
    }
    ui::Rect strip;
    strip.left = f.left + input.border + Dpx(2, input.dpi);
    strip.top = f.top + input.border + 1;
    strip.right = std::max(f.left + Dpx(10, input.dpi), rightLimit - Dpx(2, input.dpi));
    strip.bottom = std::min(bottomLimit - 1, f.bottom);
    return strip;
}

int PixelDistance(uint32_t a, uint32_t b) {
    const auto channel = [](uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); };
    return std::abs(channel(a, 16) - channel(b, 16)) + std::abs(channel(a, 8) - channel(b, 8)) +
           std::abs(channel(a, 0) - channel(b, 0));
}

std::optional<MarkPlacement> PlaceMark(std::span<const uint32_t> before,
                                       std::span<const uint32_t> after,
                                       const ui::Rect& strip,
                                       const ui::Rect& frame,
                                       const MarkMetrics& metrics,
                                       bool hint) {
    const int width = strip.Width();
    const int height = strip.Height();
    // A capture of another size than the strip (a failed or partial copy) cannot be indexed safely.
    if (width <= 8 || height <= 8 || before.size() != after.size() ||
        after.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        return std::nullopt;
    }
    const Pixels old(before, width);
    const Pixels now(after, width);
    bool tryBadge = false;
    if (auto placement = PlaceOnMovedText(old, now, width, height, strip, frame, metrics, hint, tryBadge)) {
        return placement;
    }
    if (!tryBadge) {
        return std::nullopt;
    }
    return PlaceBadge(now, width, height, strip, frame, metrics);
}

}  // namespace prm::mini
