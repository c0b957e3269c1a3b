#include <windows.h>

#include "app/app_state_win.h"
#include "app/entry_points_win.h"
#include "color/color_formats.h"
#include "color/pick_rules.h"
#include "color/picker_win.h"
#include "color/toast_win.h"
#include "color/workspace_win.h"
#include "storage/settings.h"
#include "storage/settings_file.h"
#include "ui/clipboard_win.h"

// The shell reaches the colour tools only through these.
namespace prm::app {

void StartColorPicker() {
    color::PickColorCommand();
}

bool ColorPickerRunning() {
    return color::PickInProgress();
}

void OpenColorWorkspace() {
    color::OpenWorkspaceCommand();
}

void OpenColorWorkspaceAtPoint(POINT anchor) {
    color::OpenWorkspaceAtPoint(anchor);
}

void HandlePickResult(WPARAM flags, LPARAM value) {
    const storage::AppSettings& settings = storage::CurrentSettings();
    const auto picked = static_cast<color::ColorValue>(value) & 0xFFFFFF;
    color::ColorDialog* workspace = color::Workspace();
    switch (color::DecidePickAction(static_cast<unsigned>(flags), workspace != nullptr, settings.colorCopyOnly)) {
        case color::PickAction::kNothing:
            break;
        case color::PickAction::kHandToWorkspace:
            workspace->LoadPickedColor((flags & color::kPickTaken) != 0, picked);
            break;
        case color::PickAction::kCopyCode: {
            const std::u16string code = color::CopyColorCode(picked, settings);
            if (ui::CopyTextToClipboard(MainWindow(), code)) {
                color::ShowToast(u"복사됨: " + code);
            } else {
                ShowNotice(u"클립보드를 열지 못해 색상 코드를 복사하지 못했습니다.", NoticeKind::kWarning);
            }
            break;
        }
        case color::PickAction::kOpenWorkspace:
            color::OpenWorkspace(picked, nullptr);
            break;
    }
}

void CancelPickerAndWorkspace() {
    color::CancelPicker();
    color::CloseWorkspace();
}

}  // namespace prm::app
