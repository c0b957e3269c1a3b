#include "security/crypto.h"

#include <algorithm>
#include <bit>
#include <mutex>
#include <string>

#include "base/utf8.h"
#include "security/crypto_backend.h"
#include "security/key_material.h"
#include "storage/byte_buffer.h"

namespace prm::security {

// Check hashes and the UTF-16 payloads are defined over little-endian code units; both targets are little-endian,
// so a text's own storage is hashed without a copy.
static_assert(std::endian::native == std::endian::little);

namespace {

std::span<const uint8_t> Utf16Bytes(std::u16string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size() * sizeof(char16_t)};
}

// The associated data of the key wrapping: label, iterations, salt. Binding the count and salt means an edited
// header fails the unwrap instead of quietly deriving another key.
std::array<uint8_t, 28> WrapAssociatedData(uint32_t iterations, const Salt& salt) {
    std::array<uint8_t, 28> data{};
    std::copy(key_material::kWrapLabel.begin(), key_material::kWrapLabel.end(), data.begin());
    storage::StoreU32(data, 8, iterations);
    std::copy(salt.begin(), salt.end(), data.begin() + 12);
    return data;
}

bool LabelledKey(std::span<const uint8_t, 16> label, const Salt& salt, SecretKey& key) {
    std::array<uint8_t, 32> data{};
    std::copy(label.begin(), label.end(), data.begin());
    std::copy(salt.begin(), salt.end(), data.begin() + 16);
    Mac mac;
    if (!HmacSha256(key_material::kDefaultKey, data, mac)) {
        return false;
    }
    std::copy(mac.Span().begin(), mac.Span().end(), key.Span().begin());
    return true;
}

}  // namespace

WrapHeaderBytes EncodeWrapHeader(const WrapHeader& header) {
    WrapHeaderBytes bytes{};
    storage::StoreU32(bytes, 0, header.iterations);
    auto out = std::copy(header.salt.begin(), header.salt.end(), bytes.begin() + 4);
    out = std::copy(header.nonce.begin(), header.nonce.end(), out);
    out = std::copy(header.wrappedKey.begin(), header.wrappedKey.end(), out);
    std::copy(header.tag.begin(), header.tag.end(), out);
    return bytes;
}

WrapHeader DecodeWrapHeader(std::span<const uint8_t, kWrapHeaderSize> bytes) {
    WrapHeader header;
    header.iterations = storage::LoadU32(bytes, 0);
    auto in = bytes.begin() + 4;
    std::copy_n(in, kSaltSize, header.salt.begin());
    in += kSaltSize;
    std::copy_n(in, kNonceSize, header.nonce.begin());
    in += kNonceSize;
    std::copy_n(in, kKeySize, header.wrappedKey.begin());
    in += kKeySize;
    std::copy_n(in, kTagSize, header.tag.begin());
    return header;
}

bool CryptoAvailable() {
    static std::once_flag once;
    static bool available = false;
    std::call_once(once, [] { available = backend::Open(); });
    return available;
}

bool RandomBytes(std::span<uint8_t> destination) {
    return CryptoAvailable() && backend::Random(destination);
}

bool HmacSha256(std::span<const uint8_t> key, std::span<const uint8_t> data, Mac& mac) {
    if (CryptoAvailable() && backend::Hmac(key, data, mac.Span())) {
        return true;
    }
    mac.Wipe();
    return false;
}

bool DerivePasswordKey(std::u16string_view password, const Salt& salt, uint32_t iterations, SecretKey& key) {
    if (!CryptoAvailable()) {
        return false;
    }
    std::string utf8 = base::Utf16ToUtf8(password);
    const bool ok =
        (password.empty() || !utf8.empty()) &&
        backend::Pbkdf2({reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size()}, salt, iterations, key.Span());
    base::WipeMemory(utf8.data(), utf8.capacity());
    if (!ok) {
        key.Wipe();
    }
    return ok;
}

bool AesGcmEncrypt(const SecretKey& key,
                   const Nonce& nonce,
                   std::span<const uint8_t> associatedData,
                   std::span<const uint8_t> plaintext,
                   std::span<uint8_t> ciphertext,
                   Tag& tag) {
    if (ciphertext.size() == plaintext.size() && CryptoAvailable() &&
        backend::GcmEncrypt(key.Span(), nonce, associatedData, plaintext, ciphertext, tag)) {
        return true;
    }
    base::WipeMemory(ciphertext.data(), ciphertext.size());
    tag.fill(0);
    return false;
}

bool AesGcmDecrypt(const SecretKey& key,
                   const Nonce& nonce,
                   std::span<const uint8_t> associatedData,
                   std::span<const uint8_t> ciphertext,
                   const Tag& tag,
                   std::span<uint8_t> plaintext) {
    if (ciphertext.size() == plaintext.size() && CryptoAvailable() &&
        backend::GcmDecrypt(key.Span(), nonce, associatedData, ciphertext, tag, plaintext)) {
        return true;
    }
    // Whatever was decrypted before the tag check failed is unauthenticated and must not survive.
    base::WipeMemory(plaintext.data(), plaintext.size());
    return false;
}

bool DefaultFileKey(const Salt& salt, SecretKey& key) {
    return LabelledKey(key_material::kFileLabel, salt, key);
}

bool DefaultBackupKey(const Salt& salt, SecretKey& key) {
    return LabelledKey(key_material::kBackupLabel, salt, key);
}

bool CreatePasswordKeyState(std::u16string_view password, KeyState& state, uint32_t iterations) {
    KeyState result;
    result.mode = ProtectionMode::kPassword;
    result.wrapHeader.iterations = iterations;
    if (!RandomBytes(result.dataKey.Span()) || !RandomBytes(result.wrapHeader.salt) ||
        !RandomBytes(result.wrapHeader.nonce)) {
        return false;
    }
    SecretKey passwordKey;
    if (!DerivePasswordKey(password, result.wrapHeader.salt, iterations, passwordKey)) {
        return false;
    }
    const auto associatedData = WrapAssociatedData(iterations, result.wrapHeader.salt);
    if (!AesGcmEncrypt(passwordKey, result.wrapHeader.nonce, associatedData, result.dataKey.Span(),
                       result.wrapHeader.wrappedKey, result.wrapHeader.tag)) {
        return false;
    }
    state = std::move(result);
    return true;
}

bool UnwrapDataKey(std::u16string_view password, const WrapHeader& header, SecretKey& dataKey) {
    SecretKey passwordKey;
    if (!DerivePasswordKey(password, header.salt, header.iterations, passwordKey)) {
        return false;
    }
    const auto associatedData = WrapAssociatedData(header.iterations, header.salt);
    SecretKey unwrapped;
    if (!AesGcmDecrypt(passwordKey, header.nonce, associatedData, header.wrappedKey, header.tag, unwrapped.Span())) {
        return false;
    }
    dataKey = std::move(unwrapped);
    return true;
}

bool KeyedCheckHash(const Salt& salt, std::u16string_view text, CheckHash& hash) {
    Mac mac;
    if (!HmacSha256(salt, Utf16Bytes(text), mac)) {
        return false;
    }
    std::copy_n(mac.Data(), kCheckHashSize, hash.begin());
    return true;
}

class CheckHasher::Backend {
public:
    explicit Backend(backend::HmacObject* object) : object_(object) {}
    ~Backend() { backend::HmacDestroy(object_); }
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    backend::HmacObject& Object() { return *object_; }

private:
    backend::HmacObject* object_;
};

CheckHasher::CheckHasher() = default;
CheckHasher::~CheckHasher() = default;

bool CheckHasher::Start(const Salt& salt) {
    backend_.reset();
    if (!CryptoAvailable()) {
        return false;
    }
    backend::HmacObject* object = backend::HmacCreate(salt);
    if (object == nullptr) {
        return false;
    }
    backend_ = std::make_unique<Backend>(object);
    return true;
}

bool CheckHasher::Hash(std::u16string_view text, Mac& mac) {
    if (backend_ && backend::HmacRun(backend_->Object(), Utf16Bytes(text), mac.Span())) {
        return true;
    }
    mac.Wipe();
    return false;
}

void CheckHasher::Stop() {
    backend_.reset();
}

}  // namespace prm::security
