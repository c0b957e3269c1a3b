#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace prm::storage {

// Append-only little-endian record builder shared by every binary format. The builder owns the bytes and hands
// them on by move (TakeBytes).
class ByteBuffer {
public:
    ByteBuffer() = default;

    void PutU8(uint8_t value) { bytes_.push_back(value); }
    void PutU16(uint16_t value);
    void PutU32(uint32_t value);
    void PutBytes(std::span<const uint8_t> bytes);
    // Counted UTF-16: the low 32 bits of the unit count, then each unit low byte first; unpaired surrogates and
    // NUL units pass through unchanged.
    void PutString(std::u16string_view text);
    void PutBlob(std::span<const uint8_t> bytes);
    // Capacity hint only; never limits what is written.
    void Reserve(size_t bytes) { bytes_.reserve(bytes); }

    [[nodiscard]] const std::vector<uint8_t>& Bytes() const { return bytes_; }
    [[nodiscard]] std::vector<uint8_t> TakeBytes() { return std::move(bytes_); }
    [[nodiscard]] size_t Size() const { return bytes_.size(); }

private:
    std::vector<uint8_t> bytes_;
};

// The u32 that PutU32 writes as the four ASCII letters of a magic in reading order ("PAL2" → 0x324C4150).
constexpr uint32_t MagicValue(const char (&letters)[5]) {
    return static_cast<uint32_t>(static_cast<uint8_t>(letters[0])) |
           static_cast<uint32_t>(static_cast<uint8_t>(letters[1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(letters[2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(letters[3])) << 24;
}

// Little-endian field access for fixed headers read at known offsets (the caller checks the length first).
inline uint32_t LoadU32(std::span<const uint8_t> bytes, size_t offset) {
    return static_cast<uint32_t>(bytes[offset]) | static_cast<uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<uint32_t>(bytes[offset + 2]) << 16 | static_cast<uint32_t>(bytes[offset + 3]) << 24;
}
inline uint16_t LoadU16(std::span<const uint8_t> bytes, size_t offset) {
    return static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}
inline void StoreU32(std::span<uint8_t> bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

}  // namespace prm::storage
