// Windows build: the algorithms come from CNG, the in-memory key protection from CryptProtectMemory.
#include <windows.h>

#include <bcrypt.h>
#include <dpapi.h>

#include <algorithm>
#include <climits>

#include "security/crypto_backend.h"

namespace prm::security::backend {

namespace {

// Opened once and kept for the whole process; CNG handles may be shared by threads.
BCRYPT_ALG_HANDLE aesAlgorithm = nullptr;
BCRYPT_ALG_HANDLE hmacAlgorithm = nullptr;

bool Succeeded(NTSTATUS status) {
    return status >= 0;
}

bool FitsUlong(size_t size) {
    return size <= ULONG_MAX;
}

// CNG takes non-const input pointers it never writes to.
PUCHAR Input(std::span<const uint8_t> bytes) {
    return bytes.empty() ? nullptr : const_cast<PUCHAR>(bytes.data());
}

class KeyHandle {
public:
    explicit KeyHandle(std::span<const uint8_t, kKeySize> key) {
        if (!Succeeded(BCryptGenerateSymmetricKey(aesAlgorithm, &handle_, nullptr, 0, Input(key), kKeySize, 0))) {
            handle_ = nullptr;
        }
    }
    ~KeyHandle() {
        if (handle_ != nullptr) {
            BCryptDestroyKey(handle_);
        }
    }
    KeyHandle(const KeyHandle&) = delete;
    KeyHandle& operator=(const KeyHandle&) = delete;

    BCRYPT_KEY_HANDLE Get() const { return handle_; }

private:
    BCRYPT_KEY_HANDLE handle_ = nullptr;
};

BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO GcmInfo(std::span<const uint8_t, kNonceSize> nonce,
                                              std::span<const uint8_t> associatedData,
                                              std::span<uint8_t, kTagSize> tag) {
    BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info;
    BCRYPT_INIT_AUTH_MODE_INFO(info);
    info.pbNonce = Input(nonce);
    info.cbNonce = kNonceSize;
    info.pbAuthData = Input(associatedData);
    info.cbAuthData = static_cast<ULONG>(associatedData.size());
    info.pbTag = tag.data();
    info.cbTag = kTagSize;
    return info;
}

}  // namespace

class HmacObject {
public:
    BCRYPT_HASH_HANDLE hash = nullptr;
    std::vector<uint8_t> objectBuffer;

    ~HmacObject() {
        if (hash != nullptr) {
            BCryptDestroyHash(hash);
        }
        SecureZeroMemory(objectBuffer.data(), objectBuffer.size());
    }
};

bool Open() {
    if (!Succeeded(BCryptOpenAlgorithmProvider(&aesAlgorithm, BCRYPT_AES_ALGORITHM, nullptr, 0))) {
        return false;
    }
    auto* mode = const_cast<wchar_t*>(BCRYPT_CHAIN_MODE_GCM);
    if (!Succeeded(BCryptSetProperty(aesAlgorithm, BCRYPT_CHAINING_MODE, reinterpret_cast<PUCHAR>(mode),
                                     static_cast<ULONG>((wcslen(mode) + 1) * sizeof(wchar_t)), 0))) {
        return false;
    }
    return Succeeded(
        BCryptOpenAlgorithmProvider(&hmacAlgorithm, BCRYPT_SHA256_ALGORITHM, nullptr, BCRYPT_ALG_HANDLE_HMAC_FLAG));
}

bool Random(std::span<uint8_t> destination) {
    for (size_t offset = 0; offset < destination.size(); offset += ULONG_MAX) {
        const size_t length = std::min<size_t>(ULONG_MAX, destination.size() - offset);
        if (!Succeeded(BCryptGenRandom(nullptr, destination.data() + offset, static_cast<ULONG>(length),
                                       BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
            return false;
        }
    }
    return true;
}

bool Hmac(std::span<const uint8_t> key, std::span<const uint8_t> data, std::span<uint8_t, kHmacSize> mac) {
    HmacObject* object = HmacCreate(key);
    const bool ok = object != nullptr && HmacRun(*object, data, mac);
    HmacDestroy(object);
    return ok;
}

bool Pbkdf2(std::span<const uint8_t> password,
            std::span<const uint8_t> salt,
            uint32_t iterations,
            std::span<uint8_t, kKeySize> key) {
    if (!FitsUlong(password.size()) || !FitsUlong(salt.size())) {
        return false;
    }
    return Succeeded(BCryptDeriveKeyPBKDF2(hmacAlgorithm, Input(password), static_cast<ULONG>(password.size()),
                                           Input(salt), static_cast<ULONG>(salt.size()), iterations, key.data(),
                                           kKeySize, 0));
}

bool GcmEncrypt(std::span<const uint8_t, kKeySize> key,
                std::span<const uint8_t, kNonceSize> nonce,
                std::span<const uint8_t> associatedData,
                std::span<const uint8_t> plaintext,
                std::span<uint8_t> ciphertext,
                std::span<uint8_t, kTagSize> tag) {
    if (!FitsUlong(plaintext.size()) || !FitsUlong(associatedData.size())) {
        return false;
    }
    KeyHandle handle(key);
    if (handle.Get() == nullptr) {
        return false;
    }
    auto info = GcmInfo(nonce, associatedData, tag);
    ULONG written = 0;
    return Succeeded(BCryptEncrypt(handle.Get(), Input(plaintext), static_cast<ULONG>(plaintext.size()), &info, nullptr,
                                   0, ciphertext.empty() ? nullptr : ciphertext.data(),
                                   static_cast<ULONG>(ciphertext.size()), &written, 0)) &&
           written == plaintext.size();
}

bool GcmDecrypt(std::span<const uint8_t, kKeySize> key,
                std::span<const uint8_t, kNonceSize> nonce,
                std::span<const uint8_t> associatedData,
                std::span<const uint8_t> ciphertext,
                std::span<const uint8_t, kTagSize> tag,
                std::span<uint8_t> plaintext) {
    if (!FitsUlong(ciphertext.size()) || !FitsUlong(associatedData.size())) {
        return false;
    }
    KeyHandle handle(key);
    if (handle.Get() == nullptr) {
        return false;
    }
    uint8_t expectedTag[kTagSize];
    std::copy(tag.begin(), tag.end(), expectedTag);
    auto info = GcmInfo(nonce, associatedData, expectedTag);
    ULONG written = 0;
    return Succeeded(BCryptDecrypt(handle.Get(), Input(ciphertext), static_cast<ULONG>(ciphertext.size()), &info,
                                   nullptr, 0, plaintext.empty() ? nullptr : plaintext.data(),
                                   static_cast<ULONG>(plaintext.size()), &written, 0)) &&
           written == ciphertext.size();
}

HmacObject* HmacCreate(std::span<const uint8_t> key) {
    if (!FitsUlong(key.size())) {
        return nullptr;
    }
    DWORD objectLength = 0;
    ULONG resultLength = 0;
    if (!Succeeded(BCryptGetProperty(hmacAlgorithm, BCRYPT_OBJECT_LENGTH, reinterpret_cast<PUCHAR>(&objectLength),
                                     sizeof(objectLength), &resultLength, 0))) {
        return nullptr;
    }
    auto* object = new HmacObject;
    object->objectBuffer.resize(objectLength);
    // Reusable: after each finish the object is ready for the next message under the same key.
    if (!Succeeded(BCryptCreateHash(hmacAlgorithm, &object->hash, object->objectBuffer.data(), objectLength, Input(key),
                                    static_cast<ULONG>(key.size()), BCRYPT_HASH_REUSABLE_FLAG))) {
        object->hash = nullptr;
        delete object;
        return nullptr;
    }
    return object;
}

bool HmacRun(HmacObject& object, std::span<const uint8_t> data, std::span<uint8_t, kHmacSize> mac) {
    if (!FitsUlong(data.size())) {
        return false;
    }
    return Succeeded(BCryptHashData(object.hash, Input(data), static_cast<ULONG>(data.size()), 0)) &&
           Succeeded(BCryptFinishHash(object.hash, mac.data(), kHmacSize, 0));
}

void HmacDestroy(HmacObject* object) {
    delete object;
}

bool ProtectKey(std::span<uint8_t, kKeySize> key) {
    return CryptProtectMemory(key.data(), kKeySize, CRYPTPROTECTMEMORY_SAME_PROCESS) != FALSE;
}

bool UnprotectKey(std::span<uint8_t, kKeySize> key) {
    return CryptUnprotectMemory(key.data(), kKeySize, CRYPTPROTECTMEMORY_SAME_PROCESS) != FALSE;
}

}  // namespace prm::security::backend
