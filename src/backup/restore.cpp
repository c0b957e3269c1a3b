#include "backup/restore.h"

#include <vector>

#include "backup/backup_file.h"
#include "backup/backup_texts.h"
#include "security/check_values.h"
#include "security/data_files.h"
#include "security/vault_messages.h"
#include "security/vault_switch.h"
#include "storage/data_folder.h"
#include "storage/file_ops.h"
#include "storage/settings.h"

namespace prm::backup {

namespace {

void RemoveStagedFiles(storage::FileSystem& fs) {
    for (const std::u16string& path :
         {security::StagedPalettePath(), security::StagedSnippetsPath(), security::StagedSettingsPath()}) {
        uint32_t ignored = 0;
        (void)fs.Remove(path, ignored);
    }
}

bool StageFiles(storage::FileSystem& fs, const BackupContents& contents, std::u16string& message) {
    // Only known keys, in the writer's order: whatever else the backup's text carried is left behind.
    storage::AppSettings settings;
    (void)storage::ParseSettingsText(contents.settingsBytes, settings);
    const std::vector<uint8_t> settingsBytes = storage::SerializeSettings(settings);

    std::vector<uint8_t> checkBlock;
    if (contents.passwordMode && !security::BuildCheckBlock(contents.snippets, checkBlock)) {
        message = text::kEncryptFailed;
        return false;
    }
    return security::WriteContainerFile(fs, security::StagedPalettePath(), security::FileKind::kPalette,
                                        contents.keyState, {}, contents.paletteBytes.Span(), message) &&
           security::WriteContainerFile(fs, security::StagedSnippetsPath(), security::FileKind::kSnippets,
                                        contents.keyState, checkBlock, contents.snippetsBytes.Span(), message) &&
           storage::WriteFileAtomically(fs, security::StagedSettingsPath(), settingsBytes, message);
}

bool WriteJournal(storage::FileSystem& fs, std::u16string& message) {
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(kRestoreJournalText.data()),
                                         kRestoreJournalText.size());
    return storage::WriteFileAtomically(fs, storage::VaultJournalPath(), bytes, message);
}

}  // namespace

bool ApplyRestore(storage::FileSystem& fs,
                  security::VaultState& vault,
                  std::span<const uint8_t> file,
                  std::u16string_view password,
                  std::u16string& message) {
    if (vault.SwitchPending()) {
        message = security::vault_text::kPending;
        return false;
    }
    if (!storage::DataFolderUsable()) {
        message = text::kRestoreFolderUnusable;
        return false;
    }
    BackupContents contents;
    {
        security::SecureBytes plain;
        if (DecryptWithPassword(file, password, plain, contents.keyState) != BackupStatus::kOpened) {
            message = text::kRestoreCannotOpen;
            return false;
        }
        if (!ReadInnerPayload(plain.Span(), contents)) {
            message = text::kRestoreDamaged;
            return false;
        }
        contents.passwordMode = contents.keyState.mode == security::ProtectionMode::kPassword;
    }

    std::u16string failure;
    if (!StageFiles(fs, contents, failure)) {
        RemoveStagedFiles(fs);
        message = std::u16string(text::kStagingFailedPrefix) + failure + std::u16string(text::kUnchangedSuffix);
        return false;
    }
    if (!vault.StageKeyState(contents.keyState)) {
        failure = text::kKeyNotKept;
    } else if (WriteJournal(fs, failure)) {
        vault.SetSwitchPending(true);
        if (!security::FinishPendingSwitch(fs, vault)) {
            message = text::kMovesUnfinished;
            return false;
        }
        return true;
    }
    vault.DiscardStagedKeyState();
    RemoveStagedFiles(fs);
    message = std::u16string(text::kJournalFailedPrefix) + failure + std::u16string(text::kUnchangedSuffix);
    return false;
}

}  // namespace prm::backup
