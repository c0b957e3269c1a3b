#include <windows.h>

#include "app/entry_points_win.h"

// Entry points of subsystems that are not built yet: they do nothing, so the shell runs in full order today.
// Each subsystem removes its stubs here when it defines them itself.
namespace prm::app {

void OfferLegacyImportIfNeeded() {}

std::u16string RegisterAllHotkeys() {
    return {};
}
void UnregisterAllHotkeys() {}
void DispatchHotkey(int) {}
bool KeyCaptureHoldsHotkeys() {
    return false;
}
void OnCaptureIdle() {}
void OnCaptureEndTimer() {}
void EndKeyCaptureForShutdown() {}

void OnUnlockRequest(std::unique_ptr<MailRecord>) {}

void OpenSnippetManager() {}
void OpenSettingsWindow() {}
void OpenMiniToolsWindow() {}
void OpenHelpWindow() {}
bool SnippetManagerMayClose() {
    return true;
}
void RefreshMiniToolsWindow() {}
void RefreshHelpWindow() {}
void DestroyToolWindows() {}

void ReleaseAllTopmost() {}
void DropUnusedEventHooks() {}
void StopLateCopyWatch() {}
void ApplyClockWheelSetting() {}
void StopClockWheel() {}
void ClockWheelRescan() {}

}  // namespace prm::app
