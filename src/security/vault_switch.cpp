#include "security/vault_switch.h"

#include <array>
#include <vector>

#include "expander/snippet.h"
#include "palette/palette_defaults.h"
#include "palette/palette_model.h"
#include "security/data_files.h"
#include "security/vault_messages.h"
#include "storage/data_folder.h"
#include "storage/file_ops.h"

namespace prm::security {

namespace {

// A failed existence query is neither "there" nor "not there": the switch treats it as a reason to stop, never
// as permission to skip a file.
enum class Presence { kAbsent, kPresent, kUnknown };

Presence PresenceOf(storage::FileSystem& fs, const std::u16string& path) {
    uint32_t error = 0;
    switch (fs.Query(path, error)) {
        case storage::PathKind::kFile:
            return Presence::kPresent;
        case storage::PathKind::kMissing:
            return storage::IsMissingFileError(error) ? Presence::kAbsent : Presence::kUnknown;
        case storage::PathKind::kDirectory:
            break;
    }
    return Presence::kUnknown;
}

// Missing counts as removed.
bool RemoveIfPresent(storage::FileSystem& fs, const std::u16string& path, uint32_t& error) {
    return fs.Remove(path, error) || storage::IsMissingFileError(error);
}

void RemoveQuietly(storage::FileSystem& fs, const std::u16string& path) {
    uint32_t ignored = 0;
    (void)fs.Remove(path, ignored);
}

struct StagedMove {
    std::u16string from;
    std::u16string to;
};

std::array<StagedMove, 3> StagedMoves() {
    return {{{StagedPalettePath(), storage::PalettePath()},
             {StagedSnippetsPath(), storage::SnippetsPath()},
             {StagedSettingsPath(), storage::SettingsPath()}}};
}

struct PairInfo {
    ProtectionMode mode = ProtectionMode::kDefault;
    WrapHeader header;
};

bool ReadHeaderOf(storage::FileSystem& fs, FileKind kind, std::vector<uint8_t>& bytes, ContainerHeader& header) {
    return ReadDataFile(fs, kind, bytes) == LoadStatus::kOk && ParseContainerHeader(bytes, header) &&
           header.kind == static_cast<uint16_t>(kind);
}

// The pair check, also giving the mode it proved: the mode the vault adopts after a switch must be the one just
// checked, not a second read that may fail and leave the vault believing in the default mode.
bool CheckPair(storage::FileSystem& fs, PairInfo& info) {
    std::vector<uint8_t> paletteBytes;
    std::vector<uint8_t> snippetsBytes;
    ContainerHeader palette;
    ContainerHeader snippets;
    if (!ReadHeaderOf(fs, FileKind::kPalette, paletteBytes, palette) ||
        !ReadHeaderOf(fs, FileKind::kSnippets, snippetsBytes, snippets) || palette.mode != snippets.mode) {
        return false;
    }
    if (palette.mode == ProtectionMode::kPassword) {
        if (palette.wrapHeader != snippets.wrapHeader) {
            return false;
        }
    } else {
        SecureBytes payload;
        if (OpenContainer(paletteBytes, FileKind::kPalette, nullptr, nullptr, payload) != LoadStatus::kOk ||
            OpenContainer(snippetsBytes, FileKind::kSnippets, nullptr, nullptr, payload) != LoadStatus::kOk) {
            return false;
        }
    }
    info.mode = palette.mode;
    info.header = palette.wrapHeader;
    return true;
}

// After a completed switch the unlocked key follows the files: the staged key when it is theirs, otherwise only
// a key that still fits them survives.
void AdoptFileKey(VaultState& vault, const PairInfo& files) {
    UnlockedKeyStore& keys = vault.UnlockedKeys();
    SecretKey staged;
    if (vault.HasStagedKeyState() && vault.StagedMode() == files.mode) {
        if (files.mode == ProtectionMode::kDefault) {
            keys.ForgetUnlockedKey();
        } else if (vault.StagedKeyFor(files.header, staged)) {
            // Should protecting the key fail, the vault is merely locked: the password still opens it.
            (void)keys.RememberUnlockedKey(staged, files.header);
        } else if (keys.HoldsKey() && keys.Header() != files.header) {
            keys.ForgetUnlockedKey();
        }
    } else if (files.mode == ProtectionMode::kPassword && keys.HoldsKey() && keys.Header() != files.header) {
        keys.ForgetUnlockedKey();
    }
    vault.DiscardStagedKeyState();
}

// True only when the vault now holds the target's mode and, in the password mode, the target's key.
bool AdoptedTarget(const VaultState& vault, const KeyState& target) {
    if (vault.SwitchPending() || vault.Mode() != target.mode) {
        return false;
    }
    const UnlockedKeyStore& keys = vault.UnlockedKeys();
    return target.mode == ProtectionMode::kDefault || (keys.HoldsKey() && keys.Header() == target.wrapHeader);
}

// Another writer of the folder (the data tool, while this program runs) may have cancelled, finished or half
// undone the switch between two of its steps. Whatever it did, the vault takes what the pair on disk says, and
// the switch counts as done only when the pair is under the target key.
bool SettleOnDisk(storage::FileSystem& fs, VaultState& vault, const KeyState& target, std::u16string& message) {
    UnlockedKeyStore& keys = vault.UnlockedKeys();
    PairInfo files;
    const bool paired = CheckPair(fs, files);
    if (paired && files.mode == target.mode &&
        (target.mode == ProtectionMode::kDefault || files.header == target.wrapHeader)) {
        vault.SetMode(target.mode);
        if (target.mode == ProtectionMode::kPassword) {
            (void)keys.RememberUnlockedKey(target.dataKey, target.wrapHeader);
        } else {
            keys.ForgetUnlockedKey();
        }
        vault.DiscardStagedKeyState();
        return true;
    }
    ReadVaultState(fs, vault);
    if (!paired || files.mode == ProtectionMode::kDefault || keys.Header() != files.header) {
        keys.ForgetUnlockedKey();
    }
    if (!vault.SwitchPending()) {
        vault.DiscardStagedKeyState();
    }
    message = vault_text::kSwitchOverridden;
    return false;
}

bool WriteJournal(storage::FileSystem& fs, std::u16string& message) {
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(kSwitchJournalText.data()),
                                         kSwitchJournalText.size());
    return storage::WriteFileAtomically(fs, storage::VaultJournalPath(), bytes, message);
}

}  // namespace

std::u16string StagedPalettePath() {
    return storage::PalettePath() + u".new";
}

std::u16string StagedSnippetsPath() {
    return storage::SnippetsPath() + u".new";
}

std::u16string StagedSettingsPath() {
    return storage::SettingsPath() + u".new";
}

bool CheckDataFilePair(storage::FileSystem& fs) {
    PairInfo info;
    return CheckPair(fs, info);
}

bool SwitchProtection(storage::FileSystem& fs, VaultState& vault, const KeyState& target, std::u16string& message) {
    if (!storage::DataFolderUsable()) {
        message = vault_text::kFolderNotWritable;
        return false;
    }
    // A second switch over an unfinished one would stage files that the first one's journal then moves.
    if (vault.SwitchPending()) {
        message = vault_text::kPending;
        return false;
    }
    palette::PaletteData palette;
    std::vector<expander::Snippet> snippets;
    const LoadStatus paletteStatus = LoadPaletteFile(fs, vault, palette);
    const LoadStatus snippetsStatus = LoadSnippetsFile(fs, vault, snippets);
    if ((paletteStatus != LoadStatus::kOk && paletteStatus != LoadStatus::kMissing) ||
        (snippetsStatus != LoadStatus::kOk && snippetsStatus != LoadStatus::kMissing)) {
        message = vault_text::kCannotOpenCurrent;
        return false;
    }
    if (paletteStatus == LoadStatus::kMissing) {
        palette = palette::MakeDefaultPalette();
    }
    uint32_t error = 0;
    if (!RemoveIfPresent(fs, StagedSettingsPath(), error)) {
        message = std::u16string(vault_text::kStaleSettingsPrefix) + storage::FormatSystemError(fs, error) +
                  std::u16string(vault_text::kUnchangedSuffix);
        return false;
    }
    bool started = WritePaletteContainer(fs, StagedPalettePath(), target, palette, message) &&
                   WriteSnippetsContainer(fs, StagedSnippetsPath(), target, snippets, message);
    if (started && !vault.StageKeyState(target)) {
        message = vault_text::kKeyCreationFailed;
        started = false;
    }
    started = started && WriteJournal(fs, message);
    if (!started) {
        vault.DiscardStagedKeyState();
        RemoveQuietly(fs, StagedPalettePath());
        RemoveQuietly(fs, StagedSnippetsPath());
        return false;
    }
    vault.SetSwitchPending(true);
    // A staged file that vanished before the journal existed was removed by another writer's start-up, which took
    // the switch for an abandoned one. Moving the other file alone would split the pair, so the journal goes.
    if (PresenceOf(fs, StagedPalettePath()) == Presence::kAbsent ||
        PresenceOf(fs, StagedSnippetsPath()) == Presence::kAbsent) {
        uint32_t error = 0;
        if (!RemoveIfPresent(fs, storage::VaultJournalPath(), error)) {
            message = vault_text::kPending;
            return false;
        }
        vault.SetSwitchPending(false);
        RemoveQuietly(fs, StagedPalettePath());
        RemoveQuietly(fs, StagedSnippetsPath());
        return SettleOnDisk(fs, vault, target, message);
    }
    if (!FinishPendingSwitch(fs, vault)) {
        message = vault_text::kPending;
        return false;
    }
    return AdoptedTarget(vault, target) || SettleOnDisk(fs, vault, target, message);
}

bool FinishPendingSwitch(storage::FileSystem& fs, VaultState& vault) {
    const Presence journal = PresenceOf(fs, storage::VaultJournalPath());
    if (journal == Presence::kAbsent) {
        vault.SetSwitchPending(false);
        vault.DiscardStagedKeyState();
        return true;
    }
    if (!storage::DataFolderUsable() || journal == Presence::kUnknown) {
        vault.SetSwitchPending(true);
        return false;
    }
    bool moved = true;
    for (const StagedMove& move : StagedMoves()) {
        const Presence staged = PresenceOf(fs, move.from);
        uint32_t error = 0;
        if (staged == Presence::kUnknown ||
            (staged == Presence::kPresent && !fs.MoveReplace(move.from, move.to, error))) {
            moved = false;
        }
    }
    PairInfo files;
    uint32_t error = 0;
    // The journal goes last and must go: one left behind would, at a later start, move whatever ".new" files a
    // failed switch of that run could not delete.
    if (!moved || !CheckPair(fs, files) || !fs.Remove(storage::VaultJournalPath(), error)) {
        vault.SetSwitchPending(true);
        return false;
    }
    vault.SetSwitchPending(false);
    vault.SetMode(files.mode);
    AdoptFileKey(vault, files);
    return true;
}

void ReadVaultState(storage::FileSystem& fs, VaultState& vault) {
    ProtectionMode mode = ProtectionMode::kDefault;
    WrapHeader header;
    const bool passwordMode =
        (ReadFileHeader(fs, FileKind::kPalette, mode, header) && mode == ProtectionMode::kPassword) ||
        (ReadFileHeader(fs, FileKind::kSnippets, mode, header) && mode == ProtectionMode::kPassword);
    vault.SetMode(passwordMode ? ProtectionMode::kPassword : ProtectionMode::kDefault);
    vault.SetSwitchPending(PresenceOf(fs, storage::VaultJournalPath()) != Presence::kAbsent);
}

std::u16string RecoverVaultAtStart(storage::FileSystem& fs, VaultState& vault) {
    std::u16string notice;
    if (storage::DataFolderUsable()) {
        if (PresenceOf(fs, storage::VaultJournalPath()) != Presence::kAbsent) {
            notice = FinishPendingSwitch(fs, vault) ? vault_text::kRecovered : vault_text::kRecoveryFailed;
        } else {
            bool anyStaged = false;
            for (const StagedMove& move : StagedMoves()) {
                anyStaged = anyStaged || PresenceOf(fs, move.from) != Presence::kAbsent;
            }
            if (anyStaged) {
                for (const StagedMove& move : StagedMoves()) {
                    RemoveQuietly(fs, move.from);
                }
                notice = vault_text::kCancelled;
            }
        }
        // Half-written files of a write that died. The journal's own one is among them: a crash while writing it
        // must not leave it behind for ever.
        for (const std::u16string& leftover :
             {storage::PalettePath() + u".tmp", storage::SnippetsPath() + u".tmp", StagedPalettePath() + u".tmp",
              StagedSnippetsPath() + u".tmp", StagedSettingsPath() + u".tmp", storage::VaultJournalPath() + u".tmp"}) {
            RemoveQuietly(fs, leftover);
        }
    }
    ReadVaultState(fs, vault);
    vault.UnlockedKeys().ForgetUnlockedKey();
    vault.DiscardStagedKeyState();
    return notice;
}

}  // namespace prm::security
