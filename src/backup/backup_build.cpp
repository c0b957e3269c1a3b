#include "backup/backup_build.h"

#include <algorithm>

#include "backup/backup_file.h"
#include "backup/backup_texts.h"
#include "expander/snippet_payload.h"
#include "help/help_model.h"
#include "palette/palette_defaults.h"
#include "palette/palette_payload.h"
#include "security/data_files.h"
#include "security/vault_messages.h"
#include "storage/file_ops.h"

namespace prm::backup {

namespace {

using security::LoadStatus;

bool SerializeCurrentData(storage::FileSystem& fs,
                          const security::VaultState& vault,
                          security::SecureBytes& paletteBytes,
                          security::SecureBytes& snippetsBytes) {
    palette::PaletteData palette;
    std::vector<expander::Snippet> snippets;
    const LoadStatus paletteStatus = security::LoadPaletteFile(fs, vault, palette);
    const LoadStatus snippetsStatus = security::LoadSnippetsFile(fs, vault, snippets);
    if ((paletteStatus != LoadStatus::kOk && paletteStatus != LoadStatus::kMissing) ||
        (snippetsStatus != LoadStatus::kOk && snippetsStatus != LoadStatus::kMissing)) {
        return false;
    }
    if (paletteStatus == LoadStatus::kMissing) {
        palette = palette::MakeDefaultPalette();
    }
    return palette::SerializePalette(palette, paletteBytes.Raw()) &&
           expander::SerializeSnippets(snippets, snippetsBytes.Raw());
}

// Reads the built file back the way a restore will, with the key it was sealed with (mode 0: derived again from
// the salt in the file), and compares the payload byte for byte.
bool ReadsBack(std::span<const uint8_t> file, const security::KeyState& keyState, std::span<const uint8_t> plain) {
    BackupHeader header;
    security::SecureBytes opened;
    return ParseBackupHeader(file, header) == BackupStatus::kOpened && header.mode == keyState.mode &&
           (header.mode == security::ProtectionMode::kDefault || header.wrapHeader == keyState.wrapHeader) &&
           DecryptBackup(file, header, &keyState.dataKey, opened) == BackupStatus::kOpened &&
           std::equal(opened.Span().begin(), opened.Span().end(), plain.begin(), plain.end());
}

}  // namespace

BuildResult BuildBackup(storage::FileSystem& fs,
                        const security::VaultState& vault,
                        std::span<const uint8_t> settingsBytes,
                        std::u16string_view backupTime,
                        std::vector<uint8_t>& file,
                        std::u16string& message) {
    if (vault.SwitchPending()) {
        message = security::vault_text::kPending;
        return BuildResult::kRefused;
    }
    if (vault.IsLocked()) {
        message = text::kLocked;
        return BuildResult::kRefused;
    }
    security::SecureBytes paletteBytes;
    security::SecureBytes snippetsBytes;
    if (!SerializeCurrentData(fs, vault, paletteBytes, snippetsBytes)) {
        message = text::kCannotOpenCurrent;
        return BuildResult::kFailed;
    }
    security::SecureBytes plain;
    WriteInnerPayload({backupTime, help::kProgramVersion, settingsBytes, paletteBytes.Span(), snippetsBytes.Span()},
                      plain);
    paletteBytes.Clear();
    snippetsBytes.Clear();

    const security::KeyState keyState = vault.CurrentKeyState();
    std::vector<uint8_t> built;
    if (!SealBackup(keyState, plain.Span(), built, message)) {
        return BuildResult::kFailed;
    }
    // Restore reads at most 64 MiB; a larger backup would be a file that can never be restored.
    if (built.size() >= storage::kMaxReadSize) {
        message = text::kTooLarge;
        return BuildResult::kFailed;
    }
    if (!ReadsBack(built, keyState, plain.Span())) {
        message = text::kVerifyFailed;
        return BuildResult::kFailed;
    }
    file = std::move(built);
    return BuildResult::kBuilt;
}

}  // namespace prm::backup
