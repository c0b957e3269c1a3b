#include "security/container.h"

#include <algorithm>
#include <limits>

#include "storage/byte_buffer.h"

namespace prm::security {

namespace {

constexpr size_t kFixedHeaderSize = 12;  // magic, version, kind, mode, three reserved bytes
constexpr size_t kDefaultHeaderSize = kFixedHeaderSize + kSaltSize;
constexpr size_t kPasswordHeaderSize = kFixedHeaderSize + kWrapHeaderSize;
constexpr size_t kPayloadFrameSize = kNonceSize + 4 + kTagSize;  // nonce, ciphertext length, tag

}  // namespace

bool ParseContainerHeader(std::span<const uint8_t> container, ContainerHeader& header) {
    if (container.size() < kFixedHeaderSize || storage::LoadU32(container, 0) != kContainerMagic ||
        storage::LoadU16(container, 4) != kContainerVersion || container[8] > 1) {
        return false;
    }
    ContainerHeader result;
    result.kind = storage::LoadU16(container, 6);
    result.mode = static_cast<ProtectionMode>(container[8]);
    size_t headerSize = kDefaultHeaderSize;
    if (result.mode == ProtectionMode::kPassword) {
        headerSize = kPasswordHeaderSize;
        if (container.size() < headerSize) {
            return false;
        }
        result.wrapHeader = DecodeWrapHeader(container.subspan(kFixedHeaderSize).first<kWrapHeaderSize>());
        if (result.wrapHeader.iterations < kMinIterations || result.wrapHeader.iterations > kMaxIterations) {
            return false;
        }
    } else {
        if (container.size() < headerSize) {
            return false;
        }
        std::copy_n(container.begin() + kFixedHeaderSize, kSaltSize, result.defaultSalt.begin());
    }
    // All arithmetic in 64 bits: the lengths come from the file and a wrap-around must not pass the checks.
    const uint64_t size = container.size();
    if (size < headerSize + 4) {
        return false;
    }
    result.checkLength = storage::LoadU32(container, headerSize);
    result.checkOffset = headerSize + 4;
    if (result.checkLength > kMaxCheckBlockSize || size < result.checkOffset + uint64_t{result.checkLength}) {
        return false;
    }
    result.payloadOffset = result.checkOffset + result.checkLength;
    if (size < result.payloadOffset + uint64_t{kNonceSize} + 4) {
        return false;
    }
    result.ciphertextLength = storage::LoadU32(container, result.payloadOffset + kNonceSize);
    if (size != result.payloadOffset + uint64_t{kPayloadFrameSize} + result.ciphertextLength) {
        return false;
    }
    header = result;
    return true;
}

bool BuildContainer(FileKind kind,
                    const KeyState& keyState,
                    std::span<const uint8_t> checkBlock,
                    std::span<const uint8_t> payload,
                    std::vector<uint8_t>& container) {
    if (checkBlock.size() > kMaxCheckBlockSize || payload.size() > std::numeric_limits<uint32_t>::max()) {
        return false;
    }
    const bool password = keyState.mode == ProtectionMode::kPassword;
    storage::ByteBuffer out;
    out.Reserve((password ? kPasswordHeaderSize : kDefaultHeaderSize) + 4 + checkBlock.size() + kPayloadFrameSize +
                payload.size());
    out.PutU32(kContainerMagic);
    out.PutU16(kContainerVersion);
    out.PutU16(static_cast<uint16_t>(kind));
    out.PutU8(password ? 1 : 0);
    out.PutU8(0);
    out.PutU8(0);
    out.PutU8(0);
    SecretKey key;
    if (password) {
        out.PutBytes(EncodeWrapHeader(keyState.wrapHeader));
        key = keyState.dataKey;
    } else {
        Salt salt;
        if (!RandomBytes(salt) || !DefaultFileKey(salt, key)) {
            return false;
        }
        out.PutBytes(salt);
    }
    out.PutU32(static_cast<uint32_t>(checkBlock.size()));
    out.PutBytes(checkBlock);
    Nonce nonce;
    if (!RandomBytes(nonce)) {
        return false;
    }
    std::vector<uint8_t> bytes = out.TakeBytes();
    const size_t associatedLength = bytes.size();
    bytes.insert(bytes.end(), nonce.begin(), nonce.end());
    storage::ByteBuffer length;
    length.PutU32(static_cast<uint32_t>(payload.size()));
    bytes.insert(bytes.end(), length.Bytes().begin(), length.Bytes().end());
    const size_t ciphertextOffset = bytes.size();
    bytes.resize(ciphertextOffset + payload.size() + kTagSize);
    Tag tag;
    const std::span<uint8_t> all(bytes);
    if (!AesGcmEncrypt(key, nonce, all.first(associatedLength), payload, all.subspan(ciphertextOffset, payload.size()),
                       tag)) {
        return false;
    }
    std::copy(tag.begin(), tag.end(), bytes.begin() + static_cast<ptrdiff_t>(ciphertextOffset + payload.size()));
    container = std::move(bytes);
    return true;
}

LoadStatus OpenContainer(std::span<const uint8_t> container,
                         FileKind expected,
                         const KeyState* keyState,
                         const VaultView* vault,
                         SecureBytes& payload) {
    payload.Clear();
    ContainerHeader header;
    if (!ParseContainerHeader(container, header) || header.kind != static_cast<uint16_t>(expected)) {
        return LoadStatus::kDamaged;
    }
    SecretKey key;
    if (header.mode == ProtectionMode::kDefault) {
        if (!DefaultFileKey(header.defaultSalt, key)) {
            return LoadStatus::kDamaged;
        }
    } else if (keyState != nullptr) {
        if (keyState->mode != ProtectionMode::kPassword || keyState->wrapHeader != header.wrapHeader) {
            return LoadStatus::kLocked;
        }
        key = keyState->dataKey;
    } else if (vault == nullptr || !vault->UnlockedKeyFor(header.wrapHeader, key)) {
        const KeyState* staged = vault != nullptr ? vault->StagedKeyState() : nullptr;
        if (staged == nullptr || staged->mode != ProtectionMode::kPassword || staged->wrapHeader != header.wrapHeader) {
            return LoadStatus::kLocked;
        }
        key = staged->dataKey;
    }
    Nonce nonce;
    std::copy_n(container.begin() + static_cast<ptrdiff_t>(header.payloadOffset), kNonceSize, nonce.begin());
    const size_t ciphertextOffset = header.payloadOffset + kNonceSize + 4;
    Tag tag;
    std::copy_n(container.begin() + static_cast<ptrdiff_t>(ciphertextOffset + header.ciphertextLength), kTagSize,
                tag.begin());
    payload.Resize(header.ciphertextLength);
    if (!AesGcmDecrypt(key, nonce, container.first(header.payloadOffset),
                       container.subspan(ciphertextOffset, header.ciphertextLength), tag, payload.Span())) {
        payload.Clear();
        return LoadStatus::kDamaged;
    }
    return LoadStatus::kOk;
}

}  // namespace prm::security
