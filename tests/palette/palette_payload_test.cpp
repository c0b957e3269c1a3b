#include "palette/palette_payload.h"

#include <gtest/gtest.h>

#include <functional>

#include "palette/palette_defaults.h"
#include "palette_print.h"
#include "storage/byte_buffer.h"

namespace prm::palette {
namespace {

using storage::ByteBuffer;
using storage::MagicValue;

// Writes a "PAL2" body by hand, so tests can produce what the serialiser never would.
struct RawCategory {
    std::u16string id;
    std::u16string name;
    uint8_t flags = 0;
    std::vector<PaletteItem> items;
    uint8_t presentByte = 1;
};

std::vector<uint8_t> RawPayload(const std::vector<RawCategory>& categories, const char (&magic)[5] = "PAL2") {
    ByteBuffer buffer;
    buffer.PutU32(MagicValue(magic));
    buffer.PutU32(static_cast<uint32_t>(categories.size()));
    for (const auto& category : categories) {
        buffer.PutString(category.id);
        buffer.PutString(category.name);
        buffer.PutU8(category.flags);
        buffer.PutU32(static_cast<uint32_t>(category.items.size()));
        for (const auto& item : category.items) {
            buffer.PutU8(item.present ? category.presentByte : 0);
            if (item.present) {
                buffer.PutString(item.text);
            }
        }
    }
    return buffer.TakeBytes();
}

std::vector<RawCategory> FixedRaw() {
    std::vector<RawCategory> raw;
    for (const auto& category : MakeDefaultPalette().categories) {
        raw.push_back({category.id, category.name, static_cast<uint8_t>(category.listView ? 1 : 0), category.items});
    }
    return raw;
}

std::vector<uint8_t> Serialized(const PaletteData& palette) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(SerializePalette(palette, bytes));
    return bytes;
}

TEST(PalettePayload, DefaultPaletteRoundTrips) {
    const PaletteData defaults = MakeDefaultPalette();
    const std::vector<uint8_t> bytes = Serialized(defaults);
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "PAL2");

    PaletteData read;
    ASSERT_TRUE(ParsePalette(bytes, read));
    EXPECT_EQ(read, defaults);
    ASSERT_EQ(read.categories.size(), kFixedCategoryCount);
    EXPECT_TRUE(read.categories[6].items.empty());
    EXPECT_TRUE(read.categories[7].items.empty());
    EXPECT_EQ(read.categories[5].items, std::vector<PaletteItem>(10, PaletteItem::Blank()));
}

TEST(PalettePayload, KeepsTextsExactlyAndTellsEmptyTextFromBlank) {
    PaletteData palette = MakeDefaultPalette();
    auto& items = palette.categories[5].items;
    items[0] = PaletteItem::Text(u"");
    items[1] = PaletteItem::Text(u"  앞뒤 공백\t\r\n줄바꿈  ");
    items[2] = PaletteItem::Text(std::u16string{u'a', 0x0000, 0xD800, u'b'});  // NUL and a lone surrogate
    items[3] = PaletteItem::Text(u"😀");
    PaletteCategory archived{u"legacy-Word", u"Word", true, true, {PaletteItem::Text(u"감사합니다")}};
    palette.categories.push_back(archived);

    const std::vector<uint8_t> bytes = Serialized(palette);
    PaletteData read;
    ASSERT_TRUE(ParsePalette(bytes, read));
    EXPECT_EQ(read, palette);
    EXPECT_TRUE(read.categories[5].items[0].present);
    EXPECT_FALSE(read.categories[5].items[4].present);
}

TEST(PalettePayload, WriterProducesTheExactReservedSize) {
    PaletteData palette = MakeDefaultPalette();
    palette.categories[6].items = {PaletteItem::Text(u"abc"), PaletteItem::Blank(), PaletteItem::Text(u"")};
    size_t expected = 8;
    for (const auto& category : palette.categories) {
        expected += 13 + 2 * category.id.size() + 2 * category.name.size();
        for (const auto& item : category.items) {
            expected += item.present ? 5 + 2 * item.text.size() : 1;
        }
    }
    EXPECT_EQ(Serialized(palette).size(), expected);
}

TEST(PalettePayload, ReaderTakesFlagBitsAndAnyNonZeroPresentByte) {
    std::vector<RawCategory> raw = FixedRaw();
    raw[6].flags = 0xFD;  // list view, not archived, unknown bits set
    raw[6].items = {PaletteItem::Text(u"x")};
    raw[6].presentByte = 7;
    PaletteData read;
    ASSERT_TRUE(ParsePalette(RawPayload(raw), read));
    EXPECT_TRUE(read.categories[6].listView);
    EXPECT_FALSE(read.categories[6].archived);
    EXPECT_EQ(read.categories[6].items, std::vector<PaletteItem>{PaletteItem::Text(u"x")});
}

// Each limit is accepted at its value and refused one above it, even when every byte is present.
TEST(PalettePayload, ReaderLimits) {
    struct Row {
        const char* name;
        std::function<void(std::vector<RawCategory>&, uint32_t)> grow;  // sets the measured thing to n
        uint32_t limit;
    };
    const Row rows[] = {
        {"category count",
         [](std::vector<RawCategory>& raw, uint32_t n) {
             while (raw.size() < n) {
                 raw.push_back({u"extra", u"", 2, {}});
             }
         },
         kMaxCategories},
        {"id units",
         [](std::vector<RawCategory>& raw, uint32_t n) {
             raw.push_back({std::u16string(n, u'i'), u"", 2, {}});
         },
         kMaxIdUnits},
        {"name units", [](std::vector<RawCategory>& raw, uint32_t n) { raw[6].name.assign(n, u'n'); }, kMaxNameUnits},
        {"item count", [](std::vector<RawCategory>& raw, uint32_t n) { raw[6].items.assign(n, PaletteItem::Blank()); },
         kMaxItemsPerCategory},
        {"item text units",
         [](std::vector<RawCategory>& raw, uint32_t n) { raw[6].items = {PaletteItem::Text(std::u16string(n, u't'))}; },
         kMaxItemTextUnits},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (const uint32_t n : {row.limit, row.limit + 1}) {
            std::vector<RawCategory> raw = FixedRaw();
            row.grow(raw, n);
            PaletteData read = MakeDefaultPalette();
            read.categories.resize(3);  // a marker: a refused payload must leave this alone
            const PaletteData before = read;
            const bool ok = ParsePalette(RawPayload(raw), read);
            EXPECT_EQ(ok, n == row.limit) << n;
            if (!ok) {
                EXPECT_EQ(read, before);
            }
        }
    }
}

TEST(PalettePayload, RefusesBrokenInputAndKeepsTheDestination) {
    const std::vector<uint8_t> valid = Serialized(MakeDefaultPalette());
    struct Row {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Row> rows = {
        {"empty", {}},
        {"magic only", {'P', 'A', 'L', '2'}},
        {"unknown magic", RawPayload(FixedRaw(), "PAL3")},
        {"snippets magic", RawPayload(FixedRaw(), "SNP2")},
        {"huge category count on a tiny buffer", {'P', 'A', 'L', '2', 64, 0, 0, 0}},
        {"huge item count on a tiny buffer",
         {'P', 'A', 'L', '2', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xA0, 0x86, 0x01, 0x00}},
        {"present byte followed by a truncated string",
         {'P', 'A', 'L', '2', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 2, 0, 0, 0, 'a', 0}},
    };
    Row trailing{"one trailing byte", valid};
    trailing.bytes.push_back(0);
    rows.push_back(trailing);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PaletteData destination;
        destination.categories.push_back({u"keep", u"me", true, false, {PaletteItem::Text(u"x")}});
        const PaletteData before = destination;
        EXPECT_FALSE(ParsePalette(row.bytes, destination));
        EXPECT_EQ(destination, before);
    }
}

TEST(PalettePayload, EveryTruncationOfAValidPayloadFails) {
    PaletteData palette = MakeDefaultPalette();
    palette.categories[5].items[0] = PaletteItem::Text(u"문구");
    const std::vector<uint8_t> bytes = Serialized(palette);
    for (size_t length = 0; length < bytes.size(); ++length) {
        PaletteData read;
        ASSERT_FALSE(ParsePalette(std::span(bytes.data(), length), read)) << length;
        ASSERT_TRUE(read.categories.empty());
    }
}

// A palette the reader would refuse is never written: the save fails instead of producing an unreadable file.
TEST(PalettePayload, WriterRefusesWhatTheReaderWouldRefuse) {
    struct Row {
        const char* name;
        std::function<void(PaletteData&)> change;
        bool ok;
    };
    const Row rows[] = {
        {"64 categories", [](PaletteData& p) { p.categories.resize(kMaxCategories); }, true},
        {"65 categories", [](PaletteData& p) { p.categories.resize(kMaxCategories + 1); }, false},
        {"id at limit", [](PaletteData& p) { p.categories[6].id.assign(kMaxIdUnits, u'i'); }, true},
        {"id above limit", [](PaletteData& p) { p.categories[6].id.assign(kMaxIdUnits + 1, u'i'); }, false},
        {"name above limit", [](PaletteData& p) { p.categories[6].name.assign(kMaxNameUnits + 1, u'n'); }, false},
        {"items above limit",
         [](PaletteData& p) { p.categories[6].items.assign(kMaxItemsPerCategory + 1, PaletteItem::Blank()); }, false},
        {"item text at limit",
         [](PaletteData& p) { p.categories[6].items = {PaletteItem::Text(std::u16string(kMaxItemTextUnits, u't'))}; },
         true},
        {"item text above limit",
         [](PaletteData& p) {
             p.categories[6].items = {PaletteItem::Text(std::u16string(kMaxItemTextUnits + 1, u't'))};
         },
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PaletteData palette = MakeDefaultPalette();
        row.change(palette);
        std::vector<uint8_t> bytes = {1, 2, 3};
        EXPECT_EQ(SerializePalette(palette, bytes), row.ok);
        if (row.ok) {
            PaletteData read;
            EXPECT_TRUE(ParsePalette(bytes, read));
        } else {
            EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3}));
        }
    }
}

}  // namespace
}  // namespace prm::palette
