#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "security/vault_state.h"
#include "storage/file_system.h"

namespace prm::backup {

// The journal of a restore; as for a protection switch only its existence counts.
inline constexpr std::string_view kRestoreJournalText = "Paromin restore\r\n";

// Replaces palette.dat, snippets.dat and settings.ini with the backup's, through the same ".new" files, journal
// and roll-forward as a protection switch, so a crash at any point leaves all old or (at the next start) all
// restored. False with the user's message; every failure before the journal leaves the current files as they
// were, a failure after it leaves the switch pending for the next start.
[[nodiscard]] bool ApplyRestore(storage::FileSystem& fs,
                                security::VaultState& vault,
                                std::span<const uint8_t> file,
                                std::u16string_view password,
                                std::u16string& message);

}  // namespace prm::backup
