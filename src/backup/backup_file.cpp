#include "backup/backup_file.h"

#include <algorithm>
#include <array>

#include "backup/backup_texts.h"
#include "expander/snippet_payload.h"
#include "palette/palette_payload.h"
#include "storage/byte_buffer.h"
#include "storage/record_reader.h"
#include "storage/settings.h"

namespace prm::backup {

namespace {

using security::ProtectionMode;

constexpr uint32_t kBackupMagic = storage::MagicValue("PRMB");
constexpr size_t kFixedSize = 8;                                              // magic, version, mode, reserved
constexpr size_t kFrameSize = security::kNonceSize + 4 + security::kTagSize;  // nonce, length, tag

// ParsePalette fills in any fixed category a payload lacks, so the count a backup must carry is read from the
// stored payload itself: a backup with fewer categories was not written by this program.
bool HasAllFixedCategories(std::span<const uint8_t> paletteBytes) {
    return paletteBytes.size() >= 8 && storage::LoadU32(paletteBytes, 4) >= palette::kFixedCategoryCount;
}

}  // namespace

BackupStatus ParseBackupHeader(std::span<const uint8_t> file, BackupHeader& header) {
    if (file.size() < kFixedSize || storage::LoadU32(file, 0) != kBackupMagic) {
        return BackupStatus::kNotABackup;
    }
    BackupHeader result;
    result.version = storage::LoadU16(file, 4);
    if (result.version > kBackupFormatVersion) {
        return BackupStatus::kNewerFormat;
    }
    if (result.version == 0 || file[6] > 1) {
        return BackupStatus::kDamaged;
    }
    result.mode = static_cast<ProtectionMode>(file[6]);
    if (result.mode == ProtectionMode::kPassword) {
        result.size = kPasswordHeaderSize;
        if (file.size() < result.size) {
            return BackupStatus::kDamaged;
        }
        result.wrapHeader = security::DecodeWrapHeader(file.subspan(kFixedSize).first<security::kWrapHeaderSize>());
        if (result.wrapHeader.iterations < security::kMinIterations ||
            result.wrapHeader.iterations > security::kMaxIterations) {
            return BackupStatus::kDamaged;
        }
    } else {
        result.size = kDefaultHeaderSize;
        if (file.size() < result.size) {
            return BackupStatus::kDamaged;
        }
        std::copy_n(file.begin() + kFixedSize, security::kSaltSize, result.salt.begin());
    }
    // 64-bit sums: the length comes from the file and must not wrap around past the check.
    const uint64_t size = file.size();
    if (size < result.size + uint64_t{kFrameSize}) {
        return BackupStatus::kDamaged;
    }
    result.ciphertextLength = storage::LoadU32(file, result.size + security::kNonceSize);
    if (size != result.size + uint64_t{kFrameSize} + result.ciphertextLength) {
        return BackupStatus::kDamaged;
    }
    header = result;
    return BackupStatus::kOpened;
}

void WriteInnerPayload(const InnerPayload& inner, security::SecureBytes& bytes) {
    storage::ByteBuffer out;
    out.Reserve(kInnerMagic.size() + 8 + 2 * (inner.backupTime.size() + inner.programVersion.size()) + 12 +
                inner.settingsBytes.size() + inner.paletteBytes.size() + inner.snippetsBytes.size());
    out.PutBytes({reinterpret_cast<const uint8_t*>(kInnerMagic.data()), kInnerMagic.size()});
    out.PutString(inner.backupTime);
    out.PutString(inner.programVersion);
    out.PutBlob(inner.settingsBytes);
    out.PutBlob(inner.paletteBytes);
    out.PutBlob(inner.snippetsBytes);
    bytes.Clear();
    bytes.Raw() = out.TakeBytes();
}

bool SealBackup(const security::KeyState& keyState,
                std::span<const uint8_t> plain,
                std::vector<uint8_t>& file,
                std::u16string& message) {
    if (plain.size() > UINT32_MAX) {
        message = text::kEncryptFailed;
        return false;
    }
    const bool password = keyState.mode == ProtectionMode::kPassword;
    storage::ByteBuffer out;
    out.Reserve((password ? kPasswordHeaderSize : kDefaultHeaderSize) + kFrameSize + plain.size());
    out.PutU32(kBackupMagic);
    out.PutU16(kBackupFormatVersion);
    out.PutU8(password ? 1 : 0);
    out.PutU8(0);
    security::SecretKey key;
    if (password) {
        out.PutBytes(security::EncodeWrapHeader(keyState.wrapHeader));
        key = keyState.dataKey;
    } else {
        security::Salt salt;
        if (!security::RandomBytes(salt)) {
            message = text::kNoRandom;
            return false;
        }
        if (!security::DefaultBackupKey(salt, key)) {
            message = text::kEncryptFailed;
            return false;
        }
        out.PutBytes(salt);
    }
    security::Nonce nonce;
    if (!security::RandomBytes(nonce)) {
        message = text::kNoRandom;
        return false;
    }
    std::vector<uint8_t> bytes = out.TakeBytes();
    const size_t associated = bytes.size();
    bytes.insert(bytes.end(), nonce.begin(), nonce.end());
    storage::ByteBuffer length;
    length.PutU32(static_cast<uint32_t>(plain.size()));
    bytes.insert(bytes.end(), length.Bytes().begin(), length.Bytes().end());
    const size_t cipherOffset = bytes.size();
    bytes.resize(cipherOffset + plain.size() + security::kTagSize);
    const std::span<uint8_t> all(bytes);
    security::Tag tag;
    if (!security::AesGcmEncrypt(key, nonce, all.first(associated), plain, all.subspan(cipherOffset, plain.size()),
                                 tag)) {
        message = text::kEncryptFailed;
        return false;
    }
    std::copy(tag.begin(), tag.end(), bytes.begin() + static_cast<ptrdiff_t>(cipherOffset + plain.size()));
    file = std::move(bytes);
    return true;
}

BackupStatus DecryptBackup(std::span<const uint8_t> file,
                           const BackupHeader& header,
                           const security::SecretKey* dataKey,
                           security::SecureBytes& plain) {
    plain.Clear();
    security::SecretKey key;
    if (header.mode == ProtectionMode::kPassword) {
        if (dataKey == nullptr) {
            return BackupStatus::kDamaged;
        }
        key = *dataKey;
    } else if (!security::DefaultBackupKey(header.salt, key)) {
        return BackupStatus::kDamaged;
    }
    security::Nonce nonce;
    std::copy_n(file.begin() + static_cast<ptrdiff_t>(header.size), nonce.size(), nonce.begin());
    const size_t cipherOffset = header.size + kFrameSize - security::kTagSize;
    security::Tag tag;
    std::copy_n(file.begin() + static_cast<ptrdiff_t>(cipherOffset + header.ciphertextLength), tag.size(), tag.begin());
    security::SecureBytes result(header.ciphertextLength);
    if (!security::AesGcmDecrypt(key, nonce, file.first(header.size),
                                 file.subspan(cipherOffset, header.ciphertextLength), tag, result.Span())) {
        return BackupStatus::kDamaged;
    }
    plain = std::move(result);
    return BackupStatus::kOpened;
}

bool ReadInnerPayload(std::span<const uint8_t> plain, BackupContents& contents) {
    storage::RecordReader reader(plain);
    std::array<uint8_t, kInnerMagic.size()> magic{};
    std::u16string backupTime;
    std::u16string programVersion;
    std::vector<uint8_t> settingsBytes;
    security::SecureBytes paletteBytes;
    security::SecureBytes snippetsBytes;
    if (!reader.ReadBytes(magic) || !std::equal(magic.begin(), magic.end(), kInnerMagic.begin()) ||
        !reader.ReadString(backupTime, kMaxTextUnits) || !reader.ReadString(programVersion, kMaxTextUnits) ||
        !reader.ReadBlob(settingsBytes, kMaxSettingsBytes) || !reader.ReadBlob(paletteBytes.Raw(), kMaxPayloadBytes) ||
        !reader.ReadBlob(snippetsBytes.Raw(), kMaxPayloadBytes) || !reader.AtEnd()) {
        return false;
    }
    storage::AppSettings settings;
    palette::PaletteData palette;
    std::vector<expander::Snippet> snippets;
    if (!storage::ParseSettingsText(settingsBytes, settings) || !HasAllFixedCategories(paletteBytes.Span()) ||
        !palette::ParsePalette(paletteBytes.Span(), palette) ||
        !expander::ParseSnippets(snippetsBytes.Span(), snippets)) {
        return false;
    }
    contents.backupTime = std::move(backupTime);
    contents.programVersion = std::move(programVersion);
    contents.settingsBytes = std::move(settingsBytes);
    contents.palette = std::move(palette);
    contents.snippets = std::move(snippets);
    contents.paletteBytes = std::move(paletteBytes);
    contents.snippetsBytes = std::move(snippetsBytes);
    return true;
}

BackupStatus DecryptWithPassword(std::span<const uint8_t> file,
                                 std::u16string_view password,
                                 security::SecureBytes& plain,
                                 security::KeyState& keyState) {
    BackupHeader header;
    const BackupStatus parsed = ParseBackupHeader(file, header);
    if (parsed != BackupStatus::kOpened) {
        return parsed;
    }
    security::KeyState result;
    result.mode = header.mode;
    if (header.mode == ProtectionMode::kPassword) {
        if (password.empty()) {
            return BackupStatus::kNeedsPassword;
        }
        if (!security::UnwrapDataKey(password, header.wrapHeader, result.dataKey)) {
            return BackupStatus::kWrongPassword;
        }
        result.wrapHeader = header.wrapHeader;
    }
    if (DecryptBackup(file, header, &result.dataKey, plain) != BackupStatus::kOpened) {
        return BackupStatus::kDamaged;
    }
    keyState = std::move(result);
    return BackupStatus::kOpened;
}

BackupStatus OpenBackup(std::span<const uint8_t> file, std::u16string_view password, BackupContents& contents) {
    security::SecureBytes plain;
    security::KeyState keyState;
    const BackupStatus status = DecryptWithPassword(file, password, plain, keyState);
    if (status != BackupStatus::kOpened) {
        return status;
    }
    if (!ReadInnerPayload(plain.Span(), contents)) {
        return BackupStatus::kDamaged;
    }
    contents.passwordMode = keyState.mode == ProtectionMode::kPassword;
    contents.keyState = std::move(keyState);
    return BackupStatus::kOpened;
}

}  // namespace prm::backup
