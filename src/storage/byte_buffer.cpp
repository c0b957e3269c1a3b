#include "storage/byte_buffer.h"

namespace prm::storage {

void ByteBuffer::PutU16(uint16_t value) {
    bytes_.push_back(static_cast<uint8_t>(value));
    bytes_.push_back(static_cast<uint8_t>(value >> 8));
}

void ByteBuffer::PutU32(uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

void ByteBuffer::PutBytes(std::span<const uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void ByteBuffer::PutString(std::u16string_view text) {
    PutU32(static_cast<uint32_t>(text.size()));
    const size_t start = bytes_.size();
    bytes_.resize(start + text.size() * 2);
    uint8_t* out = bytes_.data() + start;
    for (char16_t unit : text) {
        *out++ = static_cast<uint8_t>(unit);
        *out++ = static_cast<uint8_t>(unit >> 8);
    }
}

void ByteBuffer::PutBlob(std::span<const uint8_t> bytes) {
    PutU32(static_cast<uint32_t>(bytes.size()));
    PutBytes(bytes);
}

}  // namespace prm::storage
