#include "palette/palette_payload.h"

#include <algorithm>
#include <string>

#include "palette/palette_convert.h"
#include "storage/byte_buffer.h"
#include "storage/record_reader.h"

namespace prm::palette {
namespace {

using storage::ByteBuffer;
using storage::MagicValue;
using storage::RecordReader;

constexpr uint32_t kCurrentMagic = MagicValue("PAL2");
constexpr uint32_t kPreviousMagic = MagicValue("PAL1");

// The smallest encoding of a category (id and name counts, flags, item count) and of an item (its present byte).
// Reserving by them keeps a damaged count from sizing anything larger than the input could fill.
constexpr uint64_t kMinCategoryBytes = 13;
constexpr uint64_t kMinPreviousCategoryBytes = 9;
constexpr uint64_t kMinItemBytes = 1;

[[nodiscard]] bool ReadItems(RecordReader& reader, std::vector<PaletteItem>& items) {
    uint32_t count = 0;
    if (!reader.ReadU32(count) || count > kMaxItemsPerCategory) {
        return false;
    }
    items.reserve(static_cast<size_t>(std::min<uint64_t>(count, reader.Remaining() / kMinItemBytes)));
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t present = 0;
        if (!reader.ReadU8(present)) {
            return false;
        }
        PaletteItem item;
        item.present = present != 0;
        if (item.present && !reader.ReadString(item.text, kMaxItemTextUnits)) {
            return false;
        }
        items.push_back(std::move(item));
    }
    return true;
}

// Both versions follow their magic, which the caller has already read. The previous version has no id and no
// archived flag; its one flag byte is the list view.
[[nodiscard]] bool ReadBody(RecordReader& reader, bool current, std::vector<PaletteCategory>& categories) {
    uint32_t count = 0;
    if (!reader.ReadU32(count) || count > kMaxCategories) {
        return false;
    }
    const uint64_t minBytes = current ? kMinCategoryBytes : kMinPreviousCategoryBytes;
    categories.reserve(static_cast<size_t>(std::min<uint64_t>(count, reader.Remaining() / minBytes)));
    for (uint32_t i = 0; i < count; ++i) {
        PaletteCategory category;
        uint8_t flags = 0;
        if ((current && !reader.ReadString(category.id, kMaxIdUnits)) ||
            !reader.ReadString(category.name, kMaxNameUnits) || !reader.ReadU8(flags) ||
            !ReadItems(reader, category.items)) {
            return false;
        }
        category.listView = current ? (flags & 1) != 0 : flags != 0;
        category.archived = current && (flags & 2) != 0;
        categories.push_back(std::move(category));
    }
    return reader.AtEnd();
}

[[nodiscard]] bool WithinWriteLimits(const PaletteData& palette) {
    if (palette.categories.size() > kMaxCategories) {
        return false;
    }
    return std::all_of(palette.categories.begin(), palette.categories.end(), [](const PaletteCategory& category) {
        return category.id.size() <= kMaxIdUnits && category.name.size() <= kMaxNameUnits &&
               category.items.size() <= kMaxItemsPerCategory &&
               std::all_of(category.items.begin(), category.items.end(), [](const PaletteItem& item) {
                   return !item.present || item.text.size() <= kMaxItemTextUnits;
               });
    });
}

size_t PayloadSize(const PaletteData& palette) {
    size_t size = 8;
    for (const auto& category : palette.categories) {
        size += 13 + 2 * category.id.size() + 2 * category.name.size();
        for (const auto& item : category.items) {
            size += item.present ? 5 + 2 * item.text.size() : 1;
        }
    }
    return size;
}

}  // namespace

bool ParsePalette(std::span<const uint8_t> bytes, PaletteData& palette) {
    RecordReader reader(bytes);
    uint32_t magic = 0;
    if (!reader.ReadU32(magic)) {
        return false;
    }
    std::vector<PaletteCategory> categories;
    if (magic == kPreviousMagic) {
        if (!ReadBody(reader, false, categories)) {
            return false;
        }
        palette = ConvertPreviousPalette(categories);
        return true;
    }
    if (magic != kCurrentMagic || !ReadBody(reader, true, categories)) {
        return false;
    }
    PaletteData result{std::move(categories)};
    NormalizePalette(result);
    palette = std::move(result);
    return true;
}

bool ParsePreviousPalette(std::span<const uint8_t> bytes, std::vector<PaletteCategory>& categories) {
    RecordReader reader(bytes);
    uint32_t magic = 0;
    std::vector<PaletteCategory> result;
    if (!reader.ReadU32(magic) || magic != kPreviousMagic || !ReadBody(reader, false, result)) {
        return false;
    }
    categories = std::move(result);
    return true;
}

bool SerializePalette(const PaletteData& palette, std::vector<uint8_t>& bytes) {
    if (!WithinWriteLimits(palette)) {
        return false;
    }
    ByteBuffer buffer;
    buffer.Reserve(PayloadSize(palette));
    buffer.PutU32(kCurrentMagic);
    buffer.PutU32(static_cast<uint32_t>(palette.categories.size()));
    for (const auto& category : palette.categories) {
        buffer.PutString(category.id);
        buffer.PutString(category.name);
        buffer.PutU8(static_cast<uint8_t>((category.listView ? 1 : 0) | (category.archived ? 2 : 0)));
        buffer.PutU32(static_cast<uint32_t>(category.items.size()));
        for (const auto& item : category.items) {
            buffer.PutU8(item.present ? 1 : 0);
            if (item.present) {
                buffer.PutString(item.text);
            }
        }
    }
    bytes = buffer.TakeBytes();
    return true;
}

}  // namespace prm::palette
