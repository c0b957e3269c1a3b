#include <windows.h>

#include <string>

#include "app/app_state_win.h"
#include "app/entry_points_win.h"
#include "app/tray_menu.h"
#include "app/tray_win.h"

// The menu reaches every tool window; kept apart from the icon so that code which only shows the icon and its
// notices does not carry the whole program with it.
namespace prm::app {

namespace {

class Win32TrayTargets final : public TrayTargets {
public:
    void OpenPalette() override { OpenPaletteWindow(); }
    void StartColorPicker() override { app::StartColorPicker(); }
    bool ColorPickerRunning() override { return app::ColorPickerRunning(); }
    void OpenColorWorkspaceAtPoint(ScreenPoint point) override { app::OpenColorWorkspaceAtPoint({point.x, point.y}); }
    void OpenSnippetManager() override { app::OpenSnippetManager(); }
    void OpenMiniTools() override { OpenMiniToolsWindow(); }
    void OpenSettings() override { OpenSettingsWindow(); }
    void OpenHelp() override { OpenHelpWindow(); }
    bool SnippetManagerMayClose() override { return app::SnippetManagerMayClose(); }
    void DestroyMainWindow() override { ::DestroyWindow(MainWindow()); }
};

}  // namespace

HMENU BuildTrayMenu() {
    HMENU menu = ::CreatePopupMenu();
    if (!menu) {
        return nullptr;
    }
    for (const TrayMenuItem& item : TrayMenuItems()) {
        if (item.command == TrayCommand::kNone) {
            ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        } else {
            const std::u16string text(item.text);
            ::AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(item.command),
                          reinterpret_cast<const wchar_t*>(text.c_str()));
        }
    }
    ::SetMenuDefaultItem(menu, static_cast<UINT>(kDefaultTrayCommand), FALSE);
    return menu;
}

void ShowTrayMenu(POINT anchor) {
    HWND main = MainWindow();
    HMENU menu = BuildTrayMenu();
    if (!menu) {
        return;
    }
    // Without the foreground the menu would not close when the user clicks elsewhere; the WM_NULL afterwards lets
    // the shell see that the menu ended.
    ::SetForegroundWindow(main);
    const UINT chosen = static_cast<UINT>(
        ::TrackPopupMenuEx(menu, TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, anchor.x, anchor.y, main, nullptr));
    ::PostMessageW(main, WM_NULL, 0, 0);
    ::DestroyMenu(menu);
    Win32TrayTargets targets;
    DispatchTrayCommand(TrayCommandFromId(chosen), {anchor.x, anchor.y}, targets);
}

}  // namespace prm::app
