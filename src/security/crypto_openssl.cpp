// Native build: the algorithms come from OpenSSL's libcrypto.
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <climits>
#include <mutex>

#include "security/crypto_backend.h"

namespace prm::security::backend {

namespace {

EVP_MAC* hmacAlgorithm = nullptr;
const EVP_CIPHER* gcmCipher = nullptr;

// Stand-in for CryptProtectMemory: the held key is XORed with a pad drawn once per process, so it never sits in
// memory in the clear between uses.
uint8_t keyPad[kKeySize];

struct CipherContext {
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    ~CipherContext() { EVP_CIPHER_CTX_free(context); }
};

struct MacContext {
    EVP_MAC_CTX* context = nullptr;
    ~MacContext() { EVP_MAC_CTX_free(context); }
};

bool FitsInt(size_t size) {
    return size <= static_cast<size_t>(INT_MAX);
}

bool InitHmac(EVP_MAC_CTX* context, std::span<const uint8_t> key) {
    char digest[] = "SHA256";
    OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0), OSSL_PARAM_END};
    // A null pointer with length 0 would mean "keep the previous key", so an empty key gets a valid address.
    static const uint8_t kNoKey = 0;
    return EVP_MAC_init(context, key.empty() ? &kNoKey : key.data(), key.size(), params) == 1;
}

bool Finish(EVP_MAC_CTX* context, std::span<const uint8_t> data, std::span<uint8_t, kHmacSize> mac) {
    size_t length = 0;
    return EVP_MAC_update(context, data.data(), data.size()) == 1 &&
           EVP_MAC_final(context, mac.data(), &length, mac.size()) == 1 && length == kHmacSize;
}

// GCM takes data in int-sized pieces.
bool Update(EVP_CIPHER_CTX* context, bool encrypt, std::span<const uint8_t> input, uint8_t* output) {
    constexpr size_t kChunk = 1u << 30;
    for (size_t offset = 0; offset < input.size(); offset += kChunk) {
        const size_t length = std::min(kChunk, input.size() - offset);
        int written = 0;
        const int ok = encrypt ? EVP_EncryptUpdate(context, output ? output + offset : nullptr, &written,
                                                   input.data() + offset, static_cast<int>(length))
                               : EVP_DecryptUpdate(context, output ? output + offset : nullptr, &written,
                                                   input.data() + offset, static_cast<int>(length));
        if (ok != 1 || static_cast<size_t>(written) != length) {
            return false;
        }
    }
    return true;
}

}  // namespace

class HmacObject {
public:
    MacContext mac;
};

bool Open() {
    hmacAlgorithm = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    gcmCipher = EVP_aes_256_gcm();
    return hmacAlgorithm != nullptr && gcmCipher != nullptr && Random(keyPad);
}

bool Random(std::span<uint8_t> destination) {
    constexpr size_t kChunk = 1u << 30;
    for (size_t offset = 0; offset < destination.size(); offset += kChunk) {
        const size_t length = std::min(kChunk, destination.size() - offset);
        if (RAND_bytes(destination.data() + offset, static_cast<int>(length)) != 1) {
            return false;
        }
    }
    return true;
}

bool Hmac(std::span<const uint8_t> key, std::span<const uint8_t> data, std::span<uint8_t, kHmacSize> mac) {
    MacContext context{EVP_MAC_CTX_new(hmacAlgorithm)};
    return context.context != nullptr && InitHmac(context.context, key) && Finish(context.context, data, mac);
}

bool Pbkdf2(std::span<const uint8_t> password,
            std::span<const uint8_t> salt,
            uint32_t iterations,
            std::span<uint8_t, kKeySize> key) {
    if (!FitsInt(password.size()) || iterations == 0 || iterations > static_cast<uint32_t>(INT_MAX)) {
        return false;
    }
    static const char kEmpty = 0;
    const char* passwordText = password.empty() ? &kEmpty : reinterpret_cast<const char*>(password.data());
    return PKCS5_PBKDF2_HMAC(passwordText, static_cast<int>(password.size()), salt.data(),
                             static_cast<int>(salt.size()), static_cast<int>(iterations), EVP_sha256(),
                             static_cast<int>(key.size()), key.data()) == 1;
}

bool GcmEncrypt(std::span<const uint8_t, kKeySize> key,
                std::span<const uint8_t, kNonceSize> nonce,
                std::span<const uint8_t> associatedData,
                std::span<const uint8_t> plaintext,
                std::span<uint8_t> ciphertext,
                std::span<uint8_t, kTagSize> tag) {
    CipherContext cipher;
    int finalLength = 0;
    return cipher.context != nullptr && EVP_EncryptInit_ex(cipher.context, gcmCipher, nullptr, nullptr, nullptr) == 1 &&
           EVP_CIPHER_CTX_ctrl(cipher.context, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
           EVP_EncryptInit_ex(cipher.context, nullptr, nullptr, key.data(), nonce.data()) == 1 &&
           Update(cipher.context, true, associatedData, nullptr) &&
           Update(cipher.context, true, plaintext, ciphertext.data()) &&
           EVP_EncryptFinal_ex(cipher.context, ciphertext.data() + ciphertext.size(), &finalLength) == 1 &&
           finalLength == 0 && EVP_CIPHER_CTX_ctrl(cipher.context, EVP_CTRL_GCM_GET_TAG, kTagSize, tag.data()) == 1;
}

bool GcmDecrypt(std::span<const uint8_t, kKeySize> key,
                std::span<const uint8_t, kNonceSize> nonce,
                std::span<const uint8_t> associatedData,
                std::span<const uint8_t> ciphertext,
                std::span<const uint8_t, kTagSize> tag,
                std::span<uint8_t> plaintext) {
    CipherContext cipher;
    int finalLength = 0;
    uint8_t expectedTag[kTagSize];
    std::copy(tag.begin(), tag.end(), expectedTag);
    return cipher.context != nullptr && EVP_DecryptInit_ex(cipher.context, gcmCipher, nullptr, nullptr, nullptr) == 1 &&
           EVP_CIPHER_CTX_ctrl(cipher.context, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
           EVP_DecryptInit_ex(cipher.context, nullptr, nullptr, key.data(), nonce.data()) == 1 &&
           Update(cipher.context, false, associatedData, nullptr) &&
           Update(cipher.context, false, ciphertext, plaintext.data()) &&
           EVP_CIPHER_CTX_ctrl(cipher.context, EVP_CTRL_GCM_SET_TAG, kTagSize, expectedTag) == 1 &&
           EVP_DecryptFinal_ex(cipher.context, plaintext.data() + plaintext.size(), &finalLength) == 1 &&
           finalLength == 0;
}

HmacObject* HmacCreate(std::span<const uint8_t> key) {
    auto* object = new HmacObject;
    object->mac.context = EVP_MAC_CTX_new(hmacAlgorithm);
    if (object->mac.context == nullptr || !InitHmac(object->mac.context, key)) {
        delete object;
        return nullptr;
    }
    return object;
}

bool HmacRun(HmacObject& object, std::span<const uint8_t> data, std::span<uint8_t, kHmacSize> mac) {
    // Init without a key restarts the MAC with the key given at creation.
    return EVP_MAC_init(object.mac.context, nullptr, 0, nullptr) == 1 && Finish(object.mac.context, data, mac);
}

void HmacDestroy(HmacObject* object) {
    delete object;
}

bool ProtectKey(std::span<uint8_t, kKeySize> key) {
    for (size_t i = 0; i < kKeySize; ++i) {
        key[i] ^= keyPad[i];
    }
    return true;
}

bool UnprotectKey(std::span<uint8_t, kKeySize> key) {
    return ProtectKey(key);
}

}  // namespace prm::security::backend
