#pragma once

#include <windows.h>

#include <string>

namespace prm::storage {

// Saves the current settings to data\settings.ini.
[[nodiscard]] bool SaveSettings(std::u16string& message);

// For settings that change as a side effect: a failure is reported once by a warning notice and the value stays
// changed in memory for this run.
void SaveSettingsOrNotify();

// For changes the user asked for in a window, after the caller put the old value back.
void ReportSettingsSaveFailure(HWND owner, const std::u16string& attempted, const std::u16string& message);

// After a restore: reload settings.ini over the defaults and re-apply everything that depends on it. Returns the
// hotkey failure summary for the caller (empty when every hotkey registered).
std::u16string ReloadSettingsAndApply();

}  // namespace prm::storage
