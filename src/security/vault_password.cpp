#include "security/vault_password.h"

#include "base/utf8.h"
#include "security/data_files.h"
#include "security/vault_messages.h"
#include "security/vault_switch.h"

namespace prm::security {

namespace {

bool Refuse(std::u16string& message, std::u16string_view text) {
    message = text;
    return false;
}

// The length rule of a new password, with its message ("비밀번호는 6자 이상이어야 합니다." and the like).
bool LengthRefused(std::u16string_view password, std::u16string_view prefix, std::u16string& message) {
    if (password.size() >= kMinPasswordLength && password.size() <= kMaxPasswordLength) {
        return false;
    }
    const bool tooShort = password.size() < kMinPasswordLength;
    message = std::u16string(prefix) +
              base::AsciiToUtf16(std::to_string(tooShort ? kMinPasswordLength : kMaxPasswordLength)) +
              std::u16string(tooShort ? vault_text::kTooShortSuffix : vault_text::kTooLongSuffix);
    return true;
}

// A change or removal that had to unlock the vault to check the current password takes that unlock back when it
// did not go through: the user asked for a switch, not for an unlocked vault.
class RelockUnlessSwitched {
public:
    explicit RelockUnlessSwitched(VaultState& vault) : vault_(vault), wasLocked_(vault.IsLocked()) {}
    RelockUnlessSwitched(const RelockUnlessSwitched&) = delete;
    RelockUnlessSwitched& operator=(const RelockUnlessSwitched&) = delete;
    ~RelockUnlessSwitched() {
        if (wasLocked_ && !switched_ && !vault_.SwitchPending() && vault_.Mode() == ProtectionMode::kPassword) {
            vault_.UnlockedKeys().ForgetUnlockedKey();
        }
    }
    bool Result(bool switched) {
        switched_ = switched;
        return switched;
    }

private:
    VaultState& vault_;
    bool wasLocked_;
    bool switched_ = false;
};

bool SwitchToNewPassword(storage::FileSystem& fs,
                         VaultState& vault,
                         std::u16string_view newPassword,
                         std::u16string& message,
                         uint32_t iterations) {
    KeyState target;
    if (!CreatePasswordKeyState(newPassword, target, iterations)) {
        return Refuse(message, vault_text::kKeyCreationFailed);
    }
    // The target's data key wipes itself when `target` leaves scope.
    return SwitchProtection(fs, vault, target, message);
}

}  // namespace

UnlockResult Unlock(storage::FileSystem& fs, VaultState& vault, std::u16string_view password) {
    if (vault.Mode() == ProtectionMode::kDefault) {
        return UnlockResult::kUnlocked;
    }
    ProtectionMode mode = ProtectionMode::kDefault;
    WrapHeader header;
    const bool found = (ReadFileHeader(fs, FileKind::kSnippets, mode, header) && mode == ProtectionMode::kPassword) ||
                       (ReadFileHeader(fs, FileKind::kPalette, mode, header) && mode == ProtectionMode::kPassword);
    if (!found) {
        return UnlockResult::kUnreadable;
    }
    SecretKey dataKey;
    if (!UnwrapDataKey(password, header, dataKey)) {
        return UnlockResult::kWrongPassword;
    }
    // A key that cannot be kept protected is not kept at all; to the user that is a file problem, not a typo.
    return vault.UnlockedKeys().RememberUnlockedKey(dataKey, header) ? UnlockResult::kUnlocked
                                                                     : UnlockResult::kUnreadable;
}

bool VerifyCurrentPassword(storage::FileSystem& fs,
                           VaultState& vault,
                           std::u16string_view password,
                           std::u16string& message) {
    if (vault.Mode() == ProtectionMode::kDefault) {
        return Refuse(message, vault_text::kPasswordOff);
    }
    if (!vault.IsLocked()) {
        SecretKey dataKey;
        if (!UnwrapDataKey(password, vault.UnlockedKeys().Header(), dataKey)) {
            return Refuse(message, vault_text::kWrongPassword);
        }
        return true;
    }
    switch (Unlock(fs, vault, password)) {
        case UnlockResult::kUnlocked:
            return true;
        case UnlockResult::kWrongPassword:
            message = vault_text::kWrongPassword;
            return false;
        case UnlockResult::kUnreadable:
            break;
    }
    message = vault_text::kCannotReadFiles;
    return false;
}

bool EnablePassword(storage::FileSystem& fs,
                    VaultState& vault,
                    std::u16string_view newPassword,
                    std::u16string& message,
                    uint32_t iterations) {
    if (vault.SwitchPending()) {
        return Refuse(message, vault_text::kPending);
    }
    if (vault.Mode() == ProtectionMode::kPassword) {
        return Refuse(message, vault_text::kAlreadyOn);
    }
    if (LengthRefused(newPassword, vault_text::kLengthPrefix, message)) {
        return false;
    }
    return SwitchToNewPassword(fs, vault, newPassword, message, iterations);
}

bool ChangePassword(storage::FileSystem& fs,
                    VaultState& vault,
                    std::u16string_view currentPassword,
                    std::u16string_view newPassword,
                    std::u16string& message,
                    uint32_t iterations) {
    if (vault.SwitchPending()) {
        return Refuse(message, vault_text::kPending);
    }
    // The length test comes first, so a new password of the wrong length never unlocks a locked vault.
    if (LengthRefused(newPassword, vault_text::kNewLengthPrefix, message)) {
        return false;
    }
    RelockUnlessSwitched relock(vault);
    if (!VerifyCurrentPassword(fs, vault, currentPassword, message)) {
        return relock.Result(false);
    }
    return relock.Result(SwitchToNewPassword(fs, vault, newPassword, message, iterations));
}

bool DisablePassword(storage::FileSystem& fs,
                     VaultState& vault,
                     std::u16string_view currentPassword,
                     std::u16string& message) {
    if (vault.SwitchPending()) {
        return Refuse(message, vault_text::kPending);
    }
    RelockUnlessSwitched relock(vault);
    if (!VerifyCurrentPassword(fs, vault, currentPassword, message)) {
        return relock.Result(false);
    }
    const KeyState target;  // the default mode
    return relock.Result(SwitchProtection(fs, vault, target, message));
}

}  // namespace prm::security
