#pragma once

#include <string>
#include <string_view>

#include "storage/file_system.h"

namespace prm::storage {

// The data folder lives beside the executable and nowhere else, so the program stays portable.
std::u16string DataFolderFromExePath(std::u16string_view executablePath);

// Process-wide: the executable path is set once at start; every path below is computed from it on each call.
void SetExecutablePath(std::u16string path);
const std::u16string& ExecutablePath();
std::u16string DataFolderPath();
std::u16string SettingsPath();
std::u16string PalettePath();
std::u16string SnippetsPath();
std::u16string VaultJournalPath();
std::u16string WriteTestPath();

// False until the start-up check proved the folder writable; while false every writer refuses.
bool DataFolderUsable();
void SetDataFolderUsable(bool usable);

// The start-up check: creates the folder when missing and proves it writable with a probe that deletes itself.
// On failure `message` is the long explanation for the start-up box.
[[nodiscard]] bool PrepareDataFolder(FileSystem& fs, const std::u16string& dataFolder, std::u16string& message);

}  // namespace prm::storage
