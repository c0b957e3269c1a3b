#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace prm::ui {

// The color value that stands for the system's window-text color.
inline constexpr int32_t kSystemTextColor = -1;

// One run of a rich note: a text and a COLORREF, or kSystemTextColor.
struct RichNoteRun {
    std::u16string text;
    int32_t color = kSystemTextColor;
};

// One piece of text to draw at (x, y).
struct RichNotePiece {
    std::u16string text;
    int x = 0;
    int y = 0;
    int32_t color = kSystemTextColor;
};

struct RichNoteLayout {
    std::vector<RichNotePiece> pieces;
    int height = 0;
};

// Width of a text drawn in the note's font. A Win32 note measures with GetTextExtentPoint32W; tests count units.
using MeasureText = std::function<int(std::u16string_view)>;

// Word-wraps the runs to `width`. Words break at spaces and line feeds; a word that does not fit the rest of the
// line starts a new one, and a word wider than the whole width breaks between characters (never inside a surrogate
// pair). Spaces take room only after something on the same line. A width of 0 or less lays out nothing.
[[nodiscard]] RichNoteLayout LayoutRichNote(const std::vector<RichNoteRun>& runs,
                                            int width,
                                            int lineHeight,
                                            const MeasureText& measure);

}  // namespace prm::ui
