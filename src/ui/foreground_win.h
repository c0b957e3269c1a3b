#pragma once

#include <windows.h>

namespace prm::ui {

// Brings a program window to the foreground even while another application is active. Gives no result: the
// system may still refuse, and callers cannot tell.
void ForceForeground(HWND window);

// A tool window asked for again: restored if minimised, then brought to the foreground.
void BringToFront(HWND window);

}  // namespace prm::ui
