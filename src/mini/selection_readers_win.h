#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "mini/search_platform.h"

// Reading the selection without touching the clipboard: from the focused control by its messages, or through
// UI Automation. Each answers 1 (text), 0 (nothing to search) or -1 (the method does not apply).
namespace prm::mini {

inline HWND ToHwnd(uintptr_t window) {
    return reinterpret_cast<HWND>(window);
}

// The class name, at most 128 units.
[[nodiscard]] std::u16string WindowClass(HWND window);

// "Edit" and "Scintilla" controls, by their own messages (700 ms each).
[[nodiscard]] int ReadFromControl(HWND focus, std::u16string& text);

// The console's text element found below the console window, and the desktop's focused element when it belongs
// to the target; -1 where UI Automation is missing.
[[nodiscard]] int ReadFromConsole(HWND console, std::u16string& text);
[[nodiscard]] int ReadFromFocusedElement(uint32_t processId, std::u16string& text);

// The foreground, the focus or one of its parents (32 windows at most) is a terminal window, or the target's
// process (or its focus window's) is a terminal program.
[[nodiscard]] bool IsTerminalTarget(const SearchTarget& target);

}  // namespace prm::mini
