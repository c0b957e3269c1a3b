#pragma once

#include <windows.h>

namespace prm::app {

// Process-wide shell state. Written on the main thread only; other threads read MainWindow() to post to it.
struct AppState {
    HINSTANCE instance = nullptr;
    HWND mainWindow = nullptr;
    UINT taskbarCreatedMessage = 0;  // 0 when registration failed
};

AppState& State();

inline HWND MainWindow() {
    return State().mainWindow;
}

}  // namespace prm::app
