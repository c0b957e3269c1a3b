#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "security/vault_state.h"
#include "storage/file_system.h"

namespace prm::backup {

enum class BuildResult : uint8_t { kBuilt = 0, kRefused = 6, kFailed = 7 };

// A backup of what is on disk now (not unsaved edits of an open window) with the given settings bytes, sealed in
// the vault's current mode, then opened again and compared before it is handed out.
[[nodiscard]] BuildResult BuildBackup(storage::FileSystem& fs,
                                      const security::VaultState& vault,
                                      std::span<const uint8_t> settingsBytes,
                                      std::u16string_view backupTime,
                                      std::vector<uint8_t>& file,
                                      std::u16string& message);

}  // namespace prm::backup
