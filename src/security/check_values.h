#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "expander/snippet.h"
#include "security/crypto.h"

namespace prm::security {

inline constexpr uint32_t kMaxCheckEntries = 100000;
inline constexpr uint32_t kCheckFlagModes = 0x80000000u;       // entries carry the mode flags
inline constexpr uint32_t kCheckFlagSecondHash = 0x40000000u;  // ... and the folded hash and conflict flags
inline constexpr uint32_t kCheckCountMask = 0x3FFFFFFFu;

// One snippet's trace in the password mode's check block: enough for a locked expander to tell that typed text is
// some abbreviation, nothing about any body.
struct CheckEntry {
    uint16_t keyLength = 0;  // code units of keyText; 65,535 when longer
    CheckHash hash{};        // KeyedCheckHash of keyText
    uint8_t modeFlags = 0;   // bit 0 recognised in English mode, bit 1 in Korean mode
    CheckHash foldedHash{};  // KeyedCheckHash of keyText with A-Z folded to a-z
    uint8_t conflictFlags = 0;

    bool operator==(const CheckEntry&) const = default;
};

// Entries are always in the full (level 3) form; fields an older level lacks are zero, the mode flags 1.
struct CheckValues {
    Salt salt{};
    uint8_t level = 3;
    std::vector<CheckEntry> entries;
};

// The level-3 block of `snippets` under a fresh random salt.
[[nodiscard]] bool BuildCheckBlock(std::span<const expander::Snippet> snippets, std::vector<uint8_t>& block);

// Reads a block of any level. False when it is shorter than 20 bytes, counts more than kMaxCheckEntries, has bit
// 30 without bit 31, or is not exactly as long as its count says.
[[nodiscard]] bool ParseCheckBlock(std::span<const uint8_t> block, CheckValues& values);

}  // namespace prm::security
