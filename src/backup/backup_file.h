#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "expander/snippet.h"
#include "palette/palette_model.h"
#include "security/crypto.h"
#include "security/secure_buffer.h"

namespace prm::backup {

// The ".prmbak" file: a plain header that is also the associated data of one AES-GCM seal over the inner
// payload. Mode 0 carries the salt of its default backup key; mode 1 the wrap header of the data key that was in
// force, so the backup opens with the password of that moment.
inline constexpr uint16_t kBackupFormatVersion = 1;
inline constexpr size_t kDefaultHeaderSize = 24;   // magic, version, mode, reserved, salt
inline constexpr size_t kPasswordHeaderSize = 88;  // magic, version, mode, reserved, wrap header
inline constexpr std::string_view kInnerMagic = "PRMBPAY1";

inline constexpr uint32_t kMaxTextUnits = 64;
inline constexpr uint32_t kMaxSettingsBytes = 1048576;
inline constexpr uint32_t kMaxPayloadBytes = 67108864;

enum class BackupStatus : uint8_t {
    kOpened = 0,
    kNotABackup = 1,
    kNewerFormat = 2,
    kNeedsPassword = 3,
    kWrongPassword = 4,
    kDamaged = 5,
};

struct BackupHeader {
    uint16_t version = 0;
    security::ProtectionMode mode = security::ProtectionMode::kDefault;
    security::Salt salt{};            // mode 0
    security::WrapHeader wrapHeader;  // mode 1
    size_t size = 0;                  // H: the associated data ends here, the nonce starts here
    uint32_t ciphertextLength = 0;
};

// Statuses 1, 2 and 5 only: magic, version, mode, the iteration range and the exact total length.
[[nodiscard]] BackupStatus ParseBackupHeader(std::span<const uint8_t> file, BackupHeader& header);

// What an opened backup holds. The payload blobs are kept as stored, because a restore writes them unchanged.
struct BackupContents {
    std::u16string backupTime;
    std::u16string programVersion;
    std::vector<uint8_t> settingsBytes;
    palette::PaletteData palette;
    std::vector<expander::Snippet> snippets;
    security::SecureBytes paletteBytes;
    security::SecureBytes snippetsBytes;
    bool passwordMode = false;
    security::KeyState keyState;
};

// Decrypts and validates. An empty password is enough for a mode-0 backup; a mode-1 backup gives
// kNeedsPassword without one and kWrongPassword when the key does not unwrap.
[[nodiscard]] BackupStatus OpenBackup(std::span<const uint8_t> file,
                                      std::u16string_view password,
                                      BackupContents& contents);

// The inner payload, in the clear (the caller wipes it).
struct InnerPayload {
    std::u16string_view backupTime;
    std::u16string_view programVersion;
    std::span<const uint8_t> settingsBytes;
    std::span<const uint8_t> paletteBytes;
    std::span<const uint8_t> snippetsBytes;
};
void WriteInnerPayload(const InnerPayload& inner, security::SecureBytes& bytes);

// Seals `plain` under `keyState` (mode 0: a fresh salt and its default backup key). False with the user's
// message when the generator or the cipher fails.
[[nodiscard]] bool SealBackup(const security::KeyState& keyState,
                              std::span<const uint8_t> plain,
                              std::vector<uint8_t>& file,
                              std::u16string& message);

// Opens a sealed file with the key it names (mode 1: `dataKey`, mode 0: derived from its salt), without parsing
// the payload. kDamaged on any failure.
[[nodiscard]] BackupStatus DecryptBackup(std::span<const uint8_t> file,
                                         const BackupHeader& header,
                                         const security::SecretKey* dataKey,
                                         security::SecureBytes& plain);

// OpenBackup's first part: the header, the key (unwrapped with `password` in mode 1) and the decryption.
[[nodiscard]] BackupStatus DecryptWithPassword(std::span<const uint8_t> file,
                                               std::u16string_view password,
                                               security::SecureBytes& plain,
                                               security::KeyState& keyState);

// Reads and validates the inner payload into `contents` (all but the key fields).
[[nodiscard]] bool ReadInnerPayload(std::span<const uint8_t> plain, BackupContents& contents);

}  // namespace prm::backup
