#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "security/crypto.h"
#include "security/secure_buffer.h"

namespace prm::security {

enum class FileKind : uint16_t { kPalette = 1, kSnippets = 2 };

// Result of every load: 0 opened, 1 the file does not exist (for ReadCheckValues also: no check values apply),
// 2 damaged (header, kind, decryption or payload), 3 exists but cannot be read, 4 locked (no matching key).
enum class LoadStatus : uint8_t { kOk = 0, kMissing = 1, kDamaged = 2, kUnreadable = 3, kLocked = 4 };

// What the container needs from the protection state without depending on it: the vault implements this.
class VaultView {
public:
    virtual ~VaultView() = default;
    // A switch of both files is unfinished; saving is refused.
    [[nodiscard]] virtual bool SwitchPending() const = 0;
    // Password mode without an unlocked key.
    [[nodiscard]] virtual bool IsLocked() const = 0;
    // The key state new saves use: the mode, and in the unlocked password mode the data key and its header.
    [[nodiscard]] virtual KeyState CurrentKeyState() const = 0;
    // The unlocked data key if its header equals `header` byte for byte.
    [[nodiscard]] virtual bool UnlockedKeyFor(const WrapHeader& header, SecretKey& dataKey) const = 0;
    // The target of an unfinished switch, or null; files already moved into place open with it.
    [[nodiscard]] virtual const KeyState* StagedKeyState() const = 0;
};

inline constexpr uint32_t kContainerMagic = 0x324D5250;  // "PRM2"
inline constexpr uint16_t kContainerVersion = 2;
inline constexpr uint32_t kMaxCheckBlockSize = 8388608;

// The plain part of a container, located and bounds-checked; `payloadOffset` is where the associated data ends.
struct ContainerHeader {
    uint16_t kind = 0;
    ProtectionMode mode = ProtectionMode::kDefault;
    Salt defaultSalt{};     // mode 0
    WrapHeader wrapHeader;  // mode 1
    size_t checkOffset = 0;
    uint32_t checkLength = 0;
    size_t payloadOffset = 0;
    uint32_t ciphertextLength = 0;
};

// Checks magic, version, mode, iteration range, every length and the exact total; the kind is the caller's test.
[[nodiscard]] bool ParseContainerHeader(std::span<const uint8_t> container, ContainerHeader& header);

// Seals `payload` under `keyState` (mode 0: a fresh salt and the default file key). Fails only when the generator
// or the cipher fails.
[[nodiscard]] bool BuildContainer(FileKind kind,
                                  const KeyState& keyState,
                                  std::span<const uint8_t> checkBlock,
                                  std::span<const uint8_t> payload,
                                  std::vector<uint8_t>& container);

// Returns kOk with the payload, or kDamaged or kLocked with `payload` empty. With `keyState` given, a password-mode
// file needs exactly that key state; without it the vault's unlocked key, then the staged key of an unfinished switch.
// `vault` may be null (nothing unlocked).
[[nodiscard]] LoadStatus OpenContainer(std::span<const uint8_t> container,
                                       FileKind expected,
                                       const KeyState* keyState,
                                       const VaultView* vault,
                                       SecureBytes& payload);

}  // namespace prm::security
