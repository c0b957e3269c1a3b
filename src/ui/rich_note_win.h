#pragma once

#include <windows.h>

#include <vector>

#include "ui/rich_note_layout.h"
#include "ui/window_base_win.h"

namespace prm::ui {

// A static text of colored runs that wraps at word boundaries. It owns itself and lives as long as its window.
class RichNote : public WindowBase {
public:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnNcDestroy() override { ReleaseSelf(); }

    std::vector<RichNoteRun> runs;
    HFONT font = nullptr;  // none: the stock DEFAULT_GUI_FONT

    [[nodiscard]] HFONT EffectiveFont() const;

private:
    void Paint();
};

// The note's window, or null (the object is then deleted). Made at `place` when given (see CreateCustomChild).
HWND CreateRichNote(HWND parent, int id, const RECT* place = nullptr);
// Replaces the runs and the font; the window text becomes the runs' concatenation, for screen readers.
void SetRichNoteRuns(HWND note, std::vector<RichNoteRun> runs, HFONT font);
// The height the runs need at `width`; 0 for a width of 0 or less or a window that is not a note.
[[nodiscard]] int MeasureRichNote(HWND note, int width);
// The same for runs that have no note yet (in `font`, none meaning the stock DEFAULT_GUI_FONT), so a window can lay
// out its notes before it makes them.
[[nodiscard]] int MeasureRichNoteRuns(const std::vector<RichNoteRun>& runs, HFONT font, int width);

}  // namespace prm::ui
