#pragma once

#include <string_view>

#include "security/container.h"
#include "security/crypto.h"
#include "security/unlocked_key_store.h"

namespace prm::security {

// The protection state of both data files: the mode their headers say, whether a switch of both is unfinished,
// and the key the unfinished switch is moving to. Main thread only.
class VaultState final : public VaultView {
public:
    // The unlocked key lives in `unlockedKeys`: the process-wide store in the program, a private one in tests.
    explicit VaultState(UnlockedKeyStore& unlockedKeys) : unlockedKeys_(unlockedKeys) {}
    VaultState(const VaultState&) = delete;
    VaultState& operator=(const VaultState&) = delete;

    [[nodiscard]] bool SwitchPending() const override { return switchPending_; }
    [[nodiscard]] bool IsLocked() const override;
    // Mode 1 without an unlocked key gives the mode alone (a zero key); the caller wipes the copy after use.
    [[nodiscard]] KeyState CurrentKeyState() const override;
    // The unlocked key, or while a switch is unfinished the staged one, whichever belongs to `header`. The staged
    // key is answered here so that it never has to exist unprotected between uses.
    [[nodiscard]] bool UnlockedKeyFor(const WrapHeader& header, SecretKey& dataKey) const override;
    // Always null: the staged key is reached through UnlockedKeyFor.
    [[nodiscard]] const KeyState* StagedKeyState() const override { return nullptr; }

    [[nodiscard]] ProtectionMode Mode() const { return protectionMode_; }
    void SetMode(ProtectionMode mode) { protectionMode_ = mode; }
    void SetSwitchPending(bool pending) { switchPending_ = pending; }
    [[nodiscard]] UnlockedKeyStore& UnlockedKeys() const { return unlockedKeys_; }

    // Keeps a protected copy of the target of a switch, replacing (and wiping) any earlier one. False, with
    // nothing staged, when the key cannot be protected.
    [[nodiscard]] bool StageKeyState(const KeyState& target);
    void DiscardStagedKeyState();
    [[nodiscard]] bool HasStagedKeyState() const { return hasStaged_; }
    [[nodiscard]] ProtectionMode StagedMode() const { return stagedMode_; }
    // Mode 1 only: the staged key if its header equals `header`.
    [[nodiscard]] bool StagedKeyFor(const WrapHeader& header, SecretKey& dataKey) const;

    // The settings window's status line.
    [[nodiscard]] std::u16string_view StatusText() const;

private:
    UnlockedKeyStore& unlockedKeys_;
    ProtectionMode protectionMode_ = ProtectionMode::kDefault;
    bool switchPending_ = false;
    bool hasStaged_ = false;
    ProtectionMode stagedMode_ = ProtectionMode::kDefault;
    UnlockedKeyStore stagedKey_;
};

// The process's vault, over the process-wide unlocked key store.
VaultState& CurrentVault();

}  // namespace prm::security
