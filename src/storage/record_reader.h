#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace prm::storage {

// Bounds-checked cursor over a record. Every read returns false on too few bytes or a count above the caller's
// maximum; callers never read on after a false (the position may already have moved past a count).
// Strings and blobs are sized only after their count is checked against the remaining bytes, so a damaged count
// never makes the reader allocate more than the buffer holds.
class RecordReader {
public:
    explicit RecordReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    [[nodiscard]] bool ReadU8(uint8_t& value);
    [[nodiscard]] bool ReadU16(uint16_t& value);
    [[nodiscard]] bool ReadU32(uint32_t& value);
    [[nodiscard]] bool ReadBytes(std::span<uint8_t> destination);
    [[nodiscard]] bool ReadString(std::u16string& destination, uint32_t maximumUnits);
    [[nodiscard]] bool ReadBlob(std::vector<uint8_t>& destination, uint32_t maximumBytes);

    [[nodiscard]] bool AtEnd() const { return position_ == bytes_.size(); }
    [[nodiscard]] uint64_t Position() const { return position_; }
    [[nodiscard]] uint64_t Remaining() const { return bytes_.size() - position_; }

private:
    std::span<const uint8_t> bytes_;
    uint64_t position_ = 0;
};

}  // namespace prm::storage
