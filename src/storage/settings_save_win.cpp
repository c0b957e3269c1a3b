#include "storage/settings_save_win.h"

#include <windows.h>

#include "app/entry_points_win.h"
#include "base/wide_win.h"
#include "storage/data_folder.h"
#include "storage/file_system_win.h"
#include "storage/settings_file.h"

namespace prm::storage {

namespace {

SettingsSaveReporter& Reporter() {
    static SettingsSaveReporter reporter;
    return reporter;
}

}  // namespace

bool SaveSettings(std::u16string& message) {
    if (!SaveSettingsTo(SystemFiles(), SettingsPath(), CurrentSettings(), message)) {
        return false;
    }
    Reporter().OnSuccess();
    return true;
}

void SaveSettingsOrNotify() {
    std::u16string message;
    if (SaveSettings(message)) {
        return;
    }
    if (auto notice = Reporter().OnFailure(message)) {
        app::ShowNotice(*notice, app::NoticeKind::kWarning);
    }
}

void ReportSettingsSaveFailure(HWND owner, const std::u16string& attempted, const std::u16string& message) {
    const std::u16string text = SettingsSaveFailureBoxText(attempted, message);
    ::MessageBoxW(owner, base::Wide(text), L"파로민", MB_ICONWARNING);
}

std::u16string ReloadSettingsAndApply() {
    AppSettings reloaded;
    (void)LoadSettingsFile(SystemFiles(), SettingsPath(), reloaded);
    app::UnregisterAllHotkeys();
    CurrentSettings() = reloaded;
    std::u16string failures = app::RegisterAllHotkeys();
    app::ClosePaletteWindow();
    app::StartExpander();
    app::ApplyClockWheelSetting();
    app::RefreshMiniToolsWindow();
    app::RefreshHelpWindow();
    return failures;
}

}  // namespace prm::storage
