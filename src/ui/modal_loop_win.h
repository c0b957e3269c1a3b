#pragma once

#include <windows.h>

namespace prm::ui {

// Runs `dialog` modally over `owner` (may be null) until `done` is set, the dialog is gone or WM_QUIT arrives.
// Afterwards the owner is enabled and in front again, the dialog is destroyed, and a WM_QUIT that ended the loop
// is posted again so the main loop ends too.
void RunModalLoop(HWND dialog, HWND owner, const bool& done);

}  // namespace prm::ui
