#pragma once

#include <windows.h>

#include "app/command_line.h"

namespace prm::app {

// Registers "Paromin.Main" and creates the hidden main window (never shown). Returns null on failure.
HWND CreateMainWindow(HINSTANCE instance);

void RunOpenCommand(OpenCommand command);

// Takes every subsystem down in order. Safe to run twice (end of session, then destroy).
void ShutdownCleanup();

}  // namespace prm::app
