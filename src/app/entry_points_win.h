#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "app/mailbox.h"
#include "app/notices.h"

// The entry points through which the shell reaches every other subsystem. Each subsystem defines its own.
namespace prm::app {

// Notification icon and notices.
void ShowNotice(const std::u16string& text, NoticeKind kind);
void AddTrayIcon();
void ResetTrayRetries();
void OnTrayRetryTimer();
void ShowTrayMenu(POINT anchor);
void RemoveTrayIcon();

// Window toolkit.
void RegisterWindowClasses();
// Offered every message first; true when it consumed the message.
bool PreTranslateNavigation(MSG& message);

// Protected storage: finishes or rolls back an interrupted protection switch; returns the notice text or empty.
std::u16string RecoverVaultAtStart();
// Legacy import offer (modal), run only when the data folder is usable.
void OfferLegacyImportIfNeeded();

// Global hotkeys and key capture.
std::u16string RegisterAllHotkeys();  // returns the failure list, empty when all registered
void UnregisterAllHotkeys();
void DispatchHotkey(int id);
bool KeyCaptureHoldsHotkeys();  // a capture hook is installed and its capture is not completed
void OnCaptureIdle();
void OnCaptureEndTimer();
void EndKeyCaptureForShutdown();

// Text expander.
void StartExpander();
void StopMonitor();
void Redeliver(std::unique_ptr<MailRecord> record);
// The extra information for keys the other tools synthesise: the running expander's tag with the kind it passes
// on untouched (0 while the expander is off). Any thread.
uint64_t PassThroughInputExtra();
void OnUnlockRequest(std::unique_ptr<MailRecord> record);

// Tool windows (open or bring to the front).
void OpenPaletteWindow();
void OpenColorWorkspace();
void OpenSnippetManager();
void OpenSettingsWindow();
void StartColorPicker();
bool ColorPickerRunning();
// The tray's "색상 작업창": nothing while a picker runs; else the workspace shown near the point, or a new one
// there starting from white.
void OpenColorWorkspaceAtPoint(POINT anchor);
void OpenMiniToolsWindow();
void DestroyMiniToolsWindow();
void OpenHelpWindow();
void HandlePickResult(WPARAM flags, LPARAM value);
// Ends a running pick as cancelled and closes the colour workspace (restore, shutdown).
void CancelPickerAndWorkspace();
bool SnippetManagerMayClose();
void CloseSnippetManager();
void ClosePaletteWindow();
bool PaletteWindowInFront();  // open and the foreground window
void ShowPaletteClickHint();  // the open palette's status line shows the click choice in force
void RefreshMiniToolsWindow();
void RefreshHelpWindow();
void DestroySettingsAndHelpWindows();
void DestroyToolWindows();

// Backup and restore, owned by the settings window's buttons.
void RunBackup(HWND owner);
void RunRestore(HWND owner);

// Mini tools.
void ToggleMute();
void ToggleTopmostOfForeground();
void SearchSelection();
void RunExtraCaptureKey();
void ReleaseAllTopmost();
void DropUnusedEventHooks();
void StopLateCopyWatch();
void ApplyClockWheelSetting();  // start or stop by ClockWheelVolume
void StopClockWheel();
void ClockWheelRescan();       // the rescan message: scan now
void ClockWheelForceRescan();  // display, DPI, settings or taskbar changed: ask for a scan at once

}  // namespace prm::app
