#pragma once

#include <optional>

#include "security/container.h"
#include "security/unlocked_key_store.h"

namespace prm::test {

// A protection state the tests set field by field: mode, unlocked key, pending switch and staged key.
class FakeVault : public security::VaultView {
public:
    bool SwitchPending() const override { return pending; }
    bool IsLocked() const override { return mode == security::ProtectionMode::kPassword && !unlocked.HoldsKey(); }
    security::KeyState CurrentKeyState() const override {
        security::KeyState state;
        state.mode = mode;
        if (mode == security::ProtectionMode::kPassword && unlocked.HoldsKey()) {
            state.wrapHeader = unlocked.Header();
            (void)unlocked.UnlockedKeyFor(state.wrapHeader, state.dataKey);
        }
        return state;
    }
    bool UnlockedKeyFor(const security::WrapHeader& header, security::SecretKey& dataKey) const override {
        return unlocked.UnlockedKeyFor(header, dataKey);
    }
    const security::KeyState* StagedKeyState() const override { return staged ? &*staged : nullptr; }

    // Password mode, unlocked with `state`.
    void Unlock(const security::KeyState& state) {
        mode = security::ProtectionMode::kPassword;
        (void)unlocked.RememberUnlockedKey(state.dataKey, state.wrapHeader);
    }

    security::ProtectionMode mode = security::ProtectionMode::kDefault;
    security::UnlockedKeyStore unlocked;
    bool pending = false;
    std::optional<security::KeyState> staged;
};

}  // namespace prm::test
