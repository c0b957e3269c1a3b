#include <windows.h>

#include "app/entry_points_win.h"

// Entry points of subsystems that are not built yet: they do nothing, so the shell runs in full order today.
// Each subsystem removes its stubs here when it defines them itself.
namespace prm::app {

void OfferLegacyImportIfNeeded() {}

void OnUnlockRequest(std::unique_ptr<MailRecord>) {}

void OpenColorWorkspace() {}
void OpenSnippetManager() {}
void OpenSettingsWindow() {}
void StartColorPicker() {}
bool ColorPickerRunning() {
    return false;
}
void OpenColorWorkspaceAtPoint(POINT) {}
void OpenHelpWindow() {}
void HandlePickResult(WPARAM, LPARAM) {}
bool SnippetManagerMayClose() {
    return true;
}
void RefreshHelpWindow() {}
void DestroyToolWindows() {}

void SearchSelection() {}
void StopLateCopyWatch() {}

}  // namespace prm::app
