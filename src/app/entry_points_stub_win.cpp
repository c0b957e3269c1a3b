#include <windows.h>

#include "app/entry_points_win.h"

// Entry points of subsystems that are not built yet: they do nothing, so the shell runs in full order today.
// Each subsystem removes its stubs here when it defines them itself.
namespace prm::app {

void OfferLegacyImportIfNeeded() {}

void OnUnlockRequest(std::unique_ptr<MailRecord>) {}

// Until every tool window closes itself here, the ones that exist do.
void DestroyToolWindows() {
    CloseSnippetManager();
    ClosePaletteWindow();
}

void RunBackup(HWND) {}
void RunRestore(HWND) {}

}  // namespace prm::app
