#pragma once

#include "security/crypto.h"

namespace prm::security {

// The data key of the unlocked password mode, kept for the rest of the run so that PBKDF2 runs once. The key is
// held only in protected form (CryptProtectMemory on Windows, a per-process pad elsewhere) and is unprotected into
// the caller's copy on each use. Main thread only.
class UnlockedKeyStore {
public:
    UnlockedKeyStore() = default;
    UnlockedKeyStore(const UnlockedKeyStore&) = delete;
    UnlockedKeyStore& operator=(const UnlockedKeyStore&) = delete;
    ~UnlockedKeyStore() { ForgetUnlockedKey(); }

    // False (and nothing held) when the key cannot be protected.
    [[nodiscard]] bool RememberUnlockedKey(const SecretKey& dataKey, const WrapHeader& header);
    void ForgetUnlockedKey();
    // Only while a key is held and `header` equals its header byte for byte.
    [[nodiscard]] bool UnlockedKeyFor(const WrapHeader& header, SecretKey& dataKey) const;

    [[nodiscard]] bool HoldsKey() const { return holdsKey_; }
    [[nodiscard]] const WrapHeader& Header() const { return header_; }

private:
    SecretKey protectedKey_;
    WrapHeader header_;
    bool holdsKey_ = false;
};

// The process-wide store.
UnlockedKeyStore& UnlockedKeys();

}  // namespace prm::security
