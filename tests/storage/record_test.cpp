#include <gtest/gtest.h>

#include "storage/byte_buffer.h"
#include "storage/record_reader.h"

namespace prm::storage {
namespace {

TEST(ByteBuffer, EncodesLittleEndianAndMagics) {
    ByteBuffer buffer;
    buffer.PutU32(MagicValue("PAL2"));
    buffer.PutU16(0x0102);
    buffer.PutU8(7);
    buffer.PutString(u"");
    buffer.PutBlob(std::vector<uint8_t>{9, 8});
    const std::vector<uint8_t> expected = {'P', 'A', 'L', '2', 0x02, 0x01, 7, 0, 0, 0, 0, 2, 0, 0, 0, 9, 8};
    EXPECT_EQ(buffer.Bytes(), expected);
    EXPECT_EQ(MagicValue("PAL2"), 0x324C4150u);
}

TEST(RecordReader, StringsRoundTripUnitsUnchanged) {
    const std::u16string odd = {u'a', 0x0000, 0xD800, u'b', 0xDC00};
    ByteBuffer buffer;
    buffer.PutString(odd);
    buffer.PutString(u"한글");
    RecordReader reader(buffer.Bytes());
    std::u16string a, b;
    ASSERT_TRUE(reader.ReadString(a, 5));
    ASSERT_TRUE(reader.ReadString(b, 2));
    EXPECT_EQ(a, odd);
    EXPECT_EQ(b, u"한글");
    EXPECT_TRUE(reader.AtEnd());
}

TEST(RecordReader, RejectsCountsAboveMaximumOrRemainingBytes) {
    struct Row {
        const char* name;
        std::vector<uint8_t> bytes;
        uint32_t maximum;
        bool ok;
    };
    const Row rows[] = {
        {"count equal to maximum", {2, 0, 0, 0, 'a', 0, 'b', 0}, 2, true},
        {"one above maximum even with bytes present", {2, 0, 0, 0, 'a', 0, 'b', 0}, 1, false},
        {"count 3 with 5 bytes left", {3, 0, 0, 0, 1, 2, 3, 4, 5}, 10, false},
        {"huge count on tiny buffer", {0xFF, 0xFF, 0xFF, 0xFF, 0}, 0xFFFFFFFF, false},
        {"no count at all", {}, 10, false},
        {"short count", {1, 0}, 10, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordReader reader(row.bytes);
        std::u16string text = u"previous";
        EXPECT_EQ(reader.ReadString(text, row.maximum), row.ok);
        if (!row.ok) {
            EXPECT_EQ(text, u"previous");
        }
        RecordReader blobReader(row.bytes);
        std::vector<uint8_t> blob;
        // The same bytes as a blob: counts are bytes, not units.
        if (!row.ok && row.bytes.size() >= 4 && row.bytes[0] == 2) {
            EXPECT_TRUE(blobReader.ReadBlob(blob, 4));
        }
    }
}

TEST(RecordReader, FixedWidthReadsStopAtTheEnd) {
    const std::vector<uint8_t> bytes = {1, 2, 3};
    RecordReader reader(bytes);
    uint32_t u32 = 0;
    EXPECT_FALSE(reader.ReadU32(u32));
    uint16_t u16 = 0;
    uint8_t u8 = 0;
    RecordReader second(bytes);
    EXPECT_TRUE(second.ReadU16(u16));
    EXPECT_EQ(u16, 0x0201);
    EXPECT_TRUE(second.ReadU8(u8));
    EXPECT_TRUE(second.AtEnd());
    EXPECT_FALSE(second.ReadU8(u8));
}

}  // namespace
}  // namespace prm::storage
