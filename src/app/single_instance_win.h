#pragma once

#include <windows.h>

#include "app/command_line.h"
#include "base/handle_win.h"

namespace prm::app {

constexpr wchar_t kSingleInstanceMutex[] = L"Local\\Paromin.SingleInstance.6A1F3C2E";
constexpr wchar_t kMainWindowClass[] = L"Paromin.Main";

// Creates the single-instance mutex. Returns true when another instance already runs; the handle (possibly
// none, when creation failed for another reason) stays owned by the caller until exit.
bool AnotherInstanceRuns(base::UniqueKernelHandle& mutex);

// Hands the command to the running instance: waits up to 5 s for its main window, lets it take the foreground
// and posts WM_APP_OPEN. A tray start hands nothing over.
void HandOverToRunningInstance(const StartOptions& options);

}  // namespace prm::app
