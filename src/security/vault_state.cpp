#include "security/vault_state.h"

#include "security/vault_messages.h"

namespace prm::security {

bool VaultState::IsLocked() const {
    return protectionMode_ == ProtectionMode::kPassword && !unlockedKeys_.HoldsKey();
}

KeyState VaultState::CurrentKeyState() const {
    KeyState state;
    state.mode = protectionMode_;
    if (protectionMode_ == ProtectionMode::kPassword && unlockedKeys_.HoldsKey() &&
        unlockedKeys_.UnlockedKeyFor(unlockedKeys_.Header(), state.dataKey)) {
        state.wrapHeader = unlockedKeys_.Header();
    }
    return state;
}

bool VaultState::UnlockedKeyFor(const WrapHeader& header, SecretKey& dataKey) const {
    return unlockedKeys_.UnlockedKeyFor(header, dataKey) || (switchPending_ && StagedKeyFor(header, dataKey));
}

bool VaultState::StageKeyState(const KeyState& target) {
    DiscardStagedKeyState();
    if (target.mode == ProtectionMode::kPassword &&
        !stagedKey_.RememberUnlockedKey(target.dataKey, target.wrapHeader)) {
        return false;
    }
    stagedMode_ = target.mode;
    hasStaged_ = true;
    return true;
}

void VaultState::DiscardStagedKeyState() {
    stagedKey_.ForgetUnlockedKey();
    stagedMode_ = ProtectionMode::kDefault;
    hasStaged_ = false;
}

bool VaultState::StagedKeyFor(const WrapHeader& header, SecretKey& dataKey) const {
    return hasStaged_ && stagedMode_ == ProtectionMode::kPassword && stagedKey_.UnlockedKeyFor(header, dataKey);
}

std::u16string_view VaultState::StatusText() const {
    if (switchPending_) {
        return vault_text::kStatusPending;
    }
    if (protectionMode_ == ProtectionMode::kDefault) {
        return vault_text::kStatusDefault;
    }
    return IsLocked() ? vault_text::kStatusLocked : vault_text::kStatusUnlocked;
}

VaultState& CurrentVault() {
    static VaultState vault(UnlockedKeys());
    return vault;
}

}  // namespace prm::security
