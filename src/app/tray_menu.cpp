#include "app/tray_menu.h"

#include <array>

namespace prm::app {

namespace {

constexpr std::array<TrayMenuItem, 9> kItems = {{
    {TrayCommand::kPalette, u"기호판(&S)"},
    {TrayCommand::kPicker, u"색상 추출(&C)"},
    {TrayCommand::kColorWorkspace, u"색상 작업창(&W)"},
    {TrayCommand::kSnippets, u"텍스트 대치(&T)"},
    {TrayCommand::kMiniTools, u"미니 기능 모음(&M)"},
    {TrayCommand::kSettings, u"설정(&O)"},
    {TrayCommand::kHelp, u"도움말(&H)"},
    {TrayCommand::kNone, u""},
    {TrayCommand::kExit, u"종료(&X)"},
}};

}  // namespace

std::span<const TrayMenuItem> TrayMenuItems() {
    return kItems;
}

TrayCommand TrayCommandFromId(uintptr_t id) {
    return (id >= 1 && id <= 8) ? static_cast<TrayCommand>(id) : TrayCommand::kNone;
}

void DispatchTrayCommand(TrayCommand command, ScreenPoint menuPoint, TrayTargets& targets) {
    switch (command) {
        case TrayCommand::kPalette:
            targets.OpenPalette();
            break;
        case TrayCommand::kPicker:
            targets.StartColorPicker();
            break;
        case TrayCommand::kColorWorkspace:
            if (!targets.ColorPickerRunning()) {
                targets.OpenColorWorkspaceAtPoint(menuPoint);
            }
            break;
        case TrayCommand::kSnippets:
            targets.OpenSnippetManager();
            break;
        case TrayCommand::kMiniTools:
            targets.OpenMiniTools();
            break;
        case TrayCommand::kSettings:
            targets.OpenSettings();
            break;
        case TrayCommand::kExit:
            if (targets.SnippetManagerMayClose()) {
                targets.DestroyMainWindow();
            }
            break;
        case TrayCommand::kHelp:
            targets.OpenHelp();
            break;
        case TrayCommand::kNone:
            break;
    }
}

}  // namespace prm::app
