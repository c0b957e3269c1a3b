#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "ui/rect_math.h"

namespace prm::mini {

// What the title strip of a window is computed from (screen coordinates, pixels at `dpi`).
struct StripInput {
    ui::Rect frame;   // the visible frame (the window rectangle when the compositor gives none)
    ui::Rect window;  // the window rectangle
    int dpi = 96;
    int captionButtonWidth = 0;  // one caption button at dpi
    int captionHeight = 0;       // the caption bar height at dpi
    // The caption buttons' bounds relative to the window rectangle, when the compositor reports them.
    std::optional<ui::Rect> captionButtons;
    // Without a compositor the window rectangle includes a drawn sizing border; its width keeps the strip off it
    // (0 when the frame came from the compositor).
    int border = 0;
};

// The part of the title bar left of the caption buttons, where the title text is drawn.
[[nodiscard]] ui::Rect TitleStrip(const StripInput& input);

// |ΔR| + |ΔG| + |ΔB| of two 0x00RRGGBB pixels (0 to 765).
[[nodiscard]] int PixelDistance(uint32_t a, uint32_t b);

// The text measures the placement needs, in the bold (plus) and regular (space) caption fonts at dpi.
struct MarkMetrics {
    int dpi = 96;
    int plusWidth = 0;
    int plusHeight = 0;
    int spaceWidth = 0;
};

// Where the mark goes, relative to the top-left of the visible frame.
struct MarkPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    uint32_t color = 0xFFFFFF;  // 0x00RRGGBB, sampled from the title bar
    bool badge = false;         // free-standing, where the title bar showed no moved text
    friend bool operator==(const MarkPlacement&, const MarkPlacement&) = default;
};

// From the strip's pixels before and after "+ " was put in front of the title (row by row, 0x00RRGGBB): first
// where the title text moved (the plus sign that appeared), else a free spot of even colour right of the first
// third. `hint`: the old title began with "+", so the new glyph may stand left of the first changed column.
[[nodiscard]] std::optional<MarkPlacement> PlaceMark(std::span<const uint32_t> before,
                                                     std::span<const uint32_t> after,
                                                     const ui::Rect& strip,
                                                     const ui::Rect& frame,
                                                     const MarkMetrics& metrics,
                                                     bool hint);

}  // namespace prm::mini
