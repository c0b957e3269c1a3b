#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "security/secure_buffer.h"

namespace prm::security {

inline constexpr size_t kKeySize = 32;
inline constexpr size_t kNonceSize = 12;
inline constexpr size_t kTagSize = 16;
inline constexpr size_t kSaltSize = 16;
inline constexpr size_t kHmacSize = 32;
inline constexpr size_t kCheckHashSize = 16;
inline constexpr size_t kWrapHeaderSize = 80;

// Every new password key state uses this count; tests may ask for fewer (files accept kMinIterations and up).
inline constexpr uint32_t kProductionIterations = 600000;
// Headers read from files outside this range are damaged: a forged count must not demand an endless derivation.
inline constexpr uint32_t kMinIterations = 10000;
inline constexpr uint32_t kMaxIterations = 50000000;

using SecretKey = SecretArray<kKeySize>;
using Mac = SecretArray<kHmacSize>;
using Salt = std::array<uint8_t, kSaltSize>;
using Nonce = std::array<uint8_t, kNonceSize>;
using Tag = std::array<uint8_t, kTagSize>;
using CheckHash = std::array<uint8_t, kCheckHashSize>;

enum class ProtectionMode : uint32_t { kDefault = 0, kPassword = 1 };

// How a password-mode data key is stored: wrapped under the password key. Kept verbatim in files, so the 80
// encoded bytes identify the key a file was written with.
struct WrapHeader {
    uint32_t iterations = 0;
    Salt salt{};
    Nonce nonce{};
    std::array<uint8_t, kKeySize> wrappedKey{};
    Tag tag{};

    bool operator==(const WrapHeader&) const = default;
};
using WrapHeaderBytes = std::array<uint8_t, kWrapHeaderSize>;
WrapHeaderBytes EncodeWrapHeader(const WrapHeader& header);
WrapHeader DecodeWrapHeader(std::span<const uint8_t, kWrapHeaderSize> bytes);

// The key a file is sealed with: the built-in default key per file (mode 0), or one random data key wrapped
// under the password (mode 1; dataKey and wrapHeader are meaningful only there). The key wipes itself.
struct KeyState {
    ProtectionMode mode = ProtectionMode::kDefault;
    SecretKey dataKey;
    WrapHeader wrapHeader;
};

// Opens the platform's algorithms on first call (thread-safe); every operation below fails while this is false.
[[nodiscard]] bool CryptoAvailable();

// The operating system's preferred generator.
[[nodiscard]] bool RandomBytes(std::span<uint8_t> destination);

[[nodiscard]] bool HmacSha256(std::span<const uint8_t> key, std::span<const uint8_t> data, Mac& mac);

// PBKDF2-HMAC-SHA256 over the password's UTF-8 bytes (unpaired surrogates become U+FFFD).
[[nodiscard]] bool DerivePasswordKey(std::u16string_view password,
                                     const Salt& salt,
                                     uint32_t iterations,
                                     SecretKey& key);

// AES-256-GCM with a 12-byte nonce and a 16-byte tag. `ciphertext` must be as long as `plaintext` (and the other
// way round for decryption); on failure the output is zeroed. Decryption fails on a wrong key or any change to
// nonce, associated data, ciphertext or tag.
[[nodiscard]] bool AesGcmEncrypt(const SecretKey& key,
                                 const Nonce& nonce,
                                 std::span<const uint8_t> associatedData,
                                 std::span<const uint8_t> plaintext,
                                 std::span<uint8_t> ciphertext,
                                 Tag& tag);
[[nodiscard]] bool AesGcmDecrypt(const SecretKey& key,
                                 const Nonce& nonce,
                                 std::span<const uint8_t> associatedData,
                                 std::span<const uint8_t> ciphertext,
                                 const Tag& tag,
                                 std::span<uint8_t> plaintext);

// Per-file keys of the default mode: HMAC of the built-in key over a label and the file's own salt. Anyone with
// the program can derive them; they only keep the content out of a text editor.
[[nodiscard]] bool DefaultFileKey(const Salt& salt, SecretKey& key);
[[nodiscard]] bool DefaultBackupKey(const Salt& salt, SecretKey& key);

// A fresh random data key wrapped under the password. The iteration count and salt are bound into the wrapping's
// associated data, so editing either in a file makes the unwrap fail.
[[nodiscard]] bool CreatePasswordKeyState(std::u16string_view password,
                                          KeyState& state,
                                          uint32_t iterations = kProductionIterations);
// Fails on a wrong password or a damaged header.
[[nodiscard]] bool UnwrapDataKey(std::u16string_view password, const WrapHeader& header, SecretKey& dataKey);

// First 16 bytes of HMAC-SHA256 keyed with the salt over the text's UTF-16LE code units. No case folding.
[[nodiscard]] bool KeyedCheckHash(const Salt& salt, std::u16string_view text, CheckHash& hash);

// The same hash with one keyed object reused for many texts (the locked expander hashes every typed suffix).
// One instance per thread.
class CheckHasher {
public:
    CheckHasher();
    ~CheckHasher();
    CheckHasher(const CheckHasher&) = delete;
    CheckHasher& operator=(const CheckHasher&) = delete;

    [[nodiscard]] bool Start(const Salt& salt);
    // The full HMAC; callers compare its first kCheckHashSize bytes.
    [[nodiscard]] bool Hash(std::u16string_view text, Mac& mac);
    void Stop();

    class Backend;

private:
    std::unique_ptr<Backend> backend_;
};

}  // namespace prm::security
