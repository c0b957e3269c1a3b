#pragma once

#include <windows.h>

namespace prm::ui {

// Brings a program window to the foreground even while another application is active. Gives no result: the
// system may still refuse, and callers cannot tell.
void ForceForeground(HWND window);

}  // namespace prm::ui
