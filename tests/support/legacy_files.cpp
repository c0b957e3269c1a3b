#include "support/legacy_files.h"

#include "storage/byte_buffer.h"

namespace prm::test {

std::vector<uint8_t> LegacyFile(uint16_t kind, std::span<const uint8_t> blob) {
    storage::ByteBuffer out;
    out.PutU32(storage::MagicValue("PRMD"));
    out.PutU16(1);
    out.PutU16(kind);
    out.PutU32(static_cast<uint32_t>(blob.size()));
    out.PutBytes(blob);
    return out.TakeBytes();
}

std::vector<uint8_t> PreviousPalettePayload(const std::vector<palette::PaletteCategory>& categories) {
    storage::ByteBuffer buffer;
    buffer.PutU32(storage::MagicValue("PAL1"));
    buffer.PutU32(static_cast<uint32_t>(categories.size()));
    for (const auto& category : categories) {
        buffer.PutString(category.name);
        buffer.PutU8(category.listView ? 1 : 0);
        buffer.PutU32(static_cast<uint32_t>(category.items.size()));
        for (const auto& item : category.items) {
            buffer.PutU8(item.present ? 1 : 0);
            if (item.present) {
                buffer.PutString(item.text);
            }
        }
    }
    return buffer.TakeBytes();
}

}  // namespace prm::test
