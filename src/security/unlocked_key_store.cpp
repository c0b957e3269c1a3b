#include "security/unlocked_key_store.h"

#include "security/crypto_backend.h"

namespace prm::security {

bool UnlockedKeyStore::RememberUnlockedKey(const SecretKey& dataKey, const WrapHeader& header) {
    ForgetUnlockedKey();
    protectedKey_ = dataKey;
    if (!CryptoAvailable() || !backend::ProtectKey(protectedKey_.Span())) {
        protectedKey_.Wipe();
        return false;
    }
    header_ = header;
    holdsKey_ = true;
    return true;
}

void UnlockedKeyStore::ForgetUnlockedKey() {
    protectedKey_.Wipe();
    header_ = WrapHeader{};
    holdsKey_ = false;
}

bool UnlockedKeyStore::UnlockedKeyFor(const WrapHeader& header, SecretKey& dataKey) const {
    if (!holdsKey_ || header_ != header) {
        return false;
    }
    SecretKey copy = protectedKey_;
    if (!backend::UnprotectKey(copy.Span())) {
        return false;
    }
    dataKey = std::move(copy);
    return true;
}

UnlockedKeyStore& UnlockedKeys() {
    static UnlockedKeyStore store;
    return store;
}

}  // namespace prm::security
