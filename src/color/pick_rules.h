#pragma once

#include "color/color_value.h"

namespace prm::color {

// The flags the picker posts with its result.
inline constexpr unsigned kPickTaken = 1;          // a colour was taken (else the pick was cancelled)
inline constexpr unsigned kPickFromWorkspace = 2;  // started by the workspace's re-pick

enum class PickAction {
    kNothing,
    kHandToWorkspace,  // the workspace loads the colour, or restores its own when the pick was cancelled
    kCopyCode,         // copy-only: the code goes to the clipboard with a toast
    kOpenWorkspace,    // a new workspace with the colour, at the cursor
};

// What the main window does with a pick's result.
[[nodiscard]] PickAction DecidePickAction(unsigned flags, bool workspaceExists, bool copyOnly);

struct ToastPlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The toast's rectangle before it is kept inside the work area: below and right of the cursor, 220 × 30 scaled.
[[nodiscard]] ToastPlace ToastRectangle(int cursorX, int cursorY, int dpi);

}  // namespace prm::color
