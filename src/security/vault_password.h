#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "security/crypto.h"
#include "security/vault_state.h"
#include "storage/file_system.h"

namespace prm::security {

// Counted in UTF-16 code units; no other rule applies to passwords. The maximum is what the password dialog's
// fields hold: a longer password, set with the data tool, could never be typed into the program.
inline constexpr size_t kMinPasswordLength = 6;
inline constexpr size_t kMaxPasswordLength = 256;

enum class UnlockResult : uint8_t { kUnlocked = 0, kWrongPassword = 1, kUnreadable = 2 };

// Unlocks the password mode for the rest of the run (kUnlocked also when there is nothing to unlock). Never
// changes the files.
[[nodiscard]] UnlockResult Unlock(storage::FileSystem& fs, VaultState& vault, std::u16string_view password);

// True when `password` is the current one; a locked vault is left unlocked by a correct one.
[[nodiscard]] bool VerifyCurrentPassword(storage::FileSystem& fs,
                                         VaultState& vault,
                                         std::u16string_view password,
                                         std::u16string& message);

// The three switches of the settings window. `iterations` is for tests only: the program always derives with
// kProductionIterations. On success the vault is unlocked with the new key (default mode after DisablePassword);
// a failed change from a locked vault leaves it locked.
[[nodiscard]] bool EnablePassword(storage::FileSystem& fs,
                                  VaultState& vault,
                                  std::u16string_view newPassword,
                                  std::u16string& message,
                                  uint32_t iterations = kProductionIterations);
[[nodiscard]] bool ChangePassword(storage::FileSystem& fs,
                                  VaultState& vault,
                                  std::u16string_view currentPassword,
                                  std::u16string_view newPassword,
                                  std::u16string& message,
                                  uint32_t iterations = kProductionIterations);
[[nodiscard]] bool DisablePassword(storage::FileSystem& fs,
                                   VaultState& vault,
                                   std::u16string_view currentPassword,
                                   std::u16string& message);

}  // namespace prm::security
