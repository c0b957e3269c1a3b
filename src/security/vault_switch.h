#pragma once

#include <string>

#include "security/crypto.h"
#include "security/vault_state.h"
#include "storage/file_system.h"

namespace prm::security {

// Staged replacements of a switch or a full restore; they go into place only once the journal exists.
std::u16string StagedPalettePath();
std::u16string StagedSnippetsPath();
std::u16string StagedSettingsPath();

// The journal's text for a protection switch (a restore writes its own); only the file's existence counts.
inline constexpr std::string_view kSwitchJournalText = "Paromin vault switch\r\n";

// Both data files readable, of their kinds and in one mode: in mode 1 with identical wrap headers (nothing is
// decrypted), in mode 0 both opening with their default keys.
[[nodiscard]] bool CheckDataFilePair(storage::FileSystem& fs);

// Rewrites both data files under `target`, crash-safely: both are staged as ".new", the journal records the
// decision, then both are moved into place. Refused while a switch is pending; the current files are untouched by
// any refusal or staging failure.
[[nodiscard]] bool SwitchProtection(storage::FileSystem& fs,
                                    VaultState& vault,
                                    const KeyState& target,
                                    std::u16string& message);

// Rolls a journaled switch forward: moves every staged file into place, proves the pair and only then removes
// the journal. False leaves the switch pending (and the staged key kept, so moved files still open this run).
[[nodiscard]] bool FinishPendingSwitch(storage::FileSystem& fs, VaultState& vault);

// The mode and pending flag as the files say, changing nothing on disk.
void ReadVaultState(storage::FileSystem& fs, VaultState& vault);

// Start-up: completes a journaled switch or discards an unjournaled one, removes leftovers, and leaves the vault
// locked. Returns the notice to show, or empty.
std::u16string RecoverVaultAtStart(storage::FileSystem& fs, VaultState& vault);

}  // namespace prm::security
