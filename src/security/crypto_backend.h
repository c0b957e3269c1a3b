#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "security/crypto.h"

// The platform's algorithms under the portable crypto code: CNG in the Windows build (crypto_bcrypt_win.cpp),
// OpenSSL's libcrypto natively (crypto_openssl.cpp). Both must give the same bytes for the same inputs; the
// known-answer tests run against each. Callers check CryptoAvailable first; sizes are checked by the caller.
namespace prm::security::backend {

// Opens the algorithm handles; called once per process.
[[nodiscard]] bool Open();

[[nodiscard]] bool Random(std::span<uint8_t> destination);
[[nodiscard]] bool Hmac(std::span<const uint8_t> key, std::span<const uint8_t> data, std::span<uint8_t, kHmacSize> mac);
[[nodiscard]] bool Pbkdf2(std::span<const uint8_t> password,
                          std::span<const uint8_t> salt,
                          uint32_t iterations,
                          std::span<uint8_t, kKeySize> key);
[[nodiscard]] bool GcmEncrypt(std::span<const uint8_t, kKeySize> key,
                              std::span<const uint8_t, kNonceSize> nonce,
                              std::span<const uint8_t> associatedData,
                              std::span<const uint8_t> plaintext,
                              std::span<uint8_t> ciphertext,
                              std::span<uint8_t, kTagSize> tag);
[[nodiscard]] bool GcmDecrypt(std::span<const uint8_t, kKeySize> key,
                              std::span<const uint8_t, kNonceSize> nonce,
                              std::span<const uint8_t> associatedData,
                              std::span<const uint8_t> ciphertext,
                              std::span<const uint8_t, kTagSize> tag,
                              std::span<uint8_t> plaintext);

// A keyed HMAC-SHA256 object reused for many messages.
class HmacObject;
[[nodiscard]] HmacObject* HmacCreate(std::span<const uint8_t> key);
[[nodiscard]] bool HmacRun(HmacObject& object, std::span<const uint8_t> data, std::span<uint8_t, kHmacSize> mac);
void HmacDestroy(HmacObject* object);

// In-memory protection of a held key, same process only; Unprotect reverses Protect.
[[nodiscard]] bool ProtectKey(std::span<uint8_t, kKeySize> key);
[[nodiscard]] bool UnprotectKey(std::span<uint8_t, kKeySize> key);

}  // namespace prm::security::backend
