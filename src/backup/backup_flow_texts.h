#pragma once

#include <cstddef>
#include <string>

#include "backup/backup_file.h"
#include "palette/palette_model.h"
#include "storage/file_system.h"

namespace prm::backup {

// "2026-12-18 09:05", the time a backup records.
std::u16string BackupTimeText(const storage::LocalTime& time);
// "파로민_백업_20261218_0905.prmbak", the save dialog's suggestion.
std::u16string DefaultBackupFileName(const storage::LocalTime& time);

// The box for a header the restore refuses (statuses 1, 2 and any other failure).
std::u16string HeaderRefusalText(BackupStatus status);

// Present items of every category, archived ones included.
size_t NonBlankItemCount(const palette::PaletteData& palette);

// The question before a restore. `passwordModeNow`: the data files are password-protected at this moment.
std::u16string RestoreConfirmationText(const BackupContents& contents, bool passwordModeNow);

std::u16string BackupSavedText(const std::u16string& path, bool passwordMode);
std::u16string RestoredText(const std::u16string& hotkeyFailures);

}  // namespace prm::backup
