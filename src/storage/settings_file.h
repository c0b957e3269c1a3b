#pragma once

#include <optional>
#include <string>

#include "storage/file_system.h"
#include "storage/settings.h"

namespace prm::storage {

// The process-wide current settings: loaded at start, changed and saved on the main thread only.
AppSettings& CurrentSettings();

// Reads settings.ini and applies it; false (destination unchanged) when the file cannot be read.
[[nodiscard]] bool LoadSettingsFile(FileSystem& fs, const std::u16string& path, AppSettings& destination);

// Writes `settings` to `path` unless the data folder is unusable.
[[nodiscard]] bool SaveSettingsTo(FileSystem& fs,
                                  const std::u16string& path,
                                  const AppSettings& settings,
                                  std::u16string& message);

// Remembers the last reported save failure so that repeated identical failures are notified once, and a success
// in between makes the next failure notified again.
class SettingsSaveReporter {
public:
    // Returns the notice text to show, or nothing when the failure was already reported.
    std::optional<std::u16string> OnFailure(const std::u16string& message);
    void OnSuccess() { lastReported_.clear(); }

private:
    std::u16string lastReported_;
};

std::u16string SettingsSaveFailureBoxText(const std::u16string& attempted, const std::u16string& message);

}  // namespace prm::storage
