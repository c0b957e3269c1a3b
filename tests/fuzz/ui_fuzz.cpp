// The rich note layout over arbitrary runs, widths and glyph widths: it must end, lose and invent no text (the
// pieces in order are the runs without their spaces and line feeds), and report a height that covers every piece.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ui/rich_note_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) {
        return 0;
    }
    const int width = static_cast<int>(data[0]) - 16;  // some zero and negative widths too
    const int lineHeight = 1 + data[1] % 32;
    const uint8_t glyphSeed = data[2];
    data += 3;
    size -= 3;

    // Runs of UTF-16 units from byte pairs; a 0xFFFF unit starts a new run.
    std::vector<prm::ui::RichNoteRun> runs(1);
    for (size_t i = 0; i + 1 < size; i += 2) {
        const char16_t unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
        if (unit == 0xFFFF) {
            runs.push_back({u"", static_cast<int32_t>(i)});
        } else {
            runs.back().text.push_back(unit);
        }
    }
    // Glyph widths from 0 (zero-width marks) up, including wider than the whole note.
    const prm::ui::MeasureText measure = [glyphSeed](std::u16string_view text) {
        int total = 0;
        for (char16_t unit : text) {
            total += (unit * 31 + glyphSeed) % 40;
        }
        return total;
    };
    const prm::ui::RichNoteLayout layout = prm::ui::LayoutRichNote(runs, width, lineHeight, measure);
    std::u16string expected;
    for (const prm::ui::RichNoteRun& run : runs) {
        for (char16_t unit : run.text) {
            if (unit != u' ' && unit != u'\n') {
                expected.push_back(unit);
            }
        }
    }
    if (width <= 0) {
        expected.clear();
    }
    std::u16string placed;
    for (const prm::ui::RichNotePiece& piece : layout.pieces) {
        if (piece.text.empty() || piece.x < 0 || piece.y < 0 || piece.y + lineHeight > layout.height) {
            std::abort();
        }
        placed += piece.text;
    }
    if (placed != expected) {
        std::abort();
    }
    return 0;
}
