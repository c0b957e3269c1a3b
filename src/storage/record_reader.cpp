#include "storage/record_reader.h"

#include <algorithm>

namespace prm::storage {

bool RecordReader::ReadU8(uint8_t& value) {
    if (Remaining() < 1) {
        return false;
    }
    value = bytes_[position_++];
    return true;
}

bool RecordReader::ReadU16(uint16_t& value) {
    if (Remaining() < 2) {
        return false;
    }
    value = static_cast<uint16_t>(bytes_[position_] | bytes_[position_ + 1] << 8);
    position_ += 2;
    return true;
}

bool RecordReader::ReadU32(uint32_t& value) {
    if (Remaining() < 4) {
        return false;
    }
    const uint8_t* p = bytes_.data() + position_;
    value = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
            static_cast<uint32_t>(p[3]) << 24;
    position_ += 4;
    return true;
}

bool RecordReader::ReadBytes(std::span<uint8_t> destination) {
    if (Remaining() < destination.size()) {
        return false;
    }
    std::copy_n(bytes_.data() + position_, destination.size(), destination.data());
    position_ += destination.size();
    return true;
}

bool RecordReader::ReadString(std::u16string& destination, uint32_t maximumUnits) {
    uint32_t count = 0;
    if (!ReadU32(count) || count > maximumUnits || Remaining() / 2 < count) {
        return false;
    }
    destination.resize(count);
    const uint8_t* p = bytes_.data() + position_;
    for (uint32_t i = 0; i < count; ++i) {
        destination[i] = static_cast<char16_t>(p[2 * i] | p[2 * i + 1] << 8);
    }
    position_ += 2ull * count;
    return true;
}

bool RecordReader::ReadBlob(std::vector<uint8_t>& destination, uint32_t maximumBytes) {
    uint32_t count = 0;
    if (!ReadU32(count) || count > maximumBytes || Remaining() < count) {
        return false;
    }
    destination.assign(bytes_.data() + position_, bytes_.data() + position_ + count);
    position_ += count;
    return true;
}

}  // namespace prm::storage
