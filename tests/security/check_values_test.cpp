#include "security/check_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/byte_buffer.h"

namespace prm::security {
namespace {

using expander::Snippet;

CheckHash HashOf(const Salt& salt, std::u16string_view text) {
    CheckHash hash{};
    EXPECT_TRUE(KeyedCheckHash(salt, text, hash));
    return hash;
}

TEST(CheckValues, Level3BlockDescribesEverySnippetWithoutItsBody) {
    const std::vector<Snippet> snippets = {
        Snippet(u"감사", u"감사합니다 본문"),    // Korean mode only: keys r k a t k
        Snippet(u"btw", u"by the way"),          // English mode only
        Snippet(u"BTW", u"BY THE WAY"),          // the same keys as btw once case is ignored
        Snippet(u"감사합", u"감사합니다 길게"),  // 감사 fires while this is typed in Korean mode
        Snippet(u"", u"skipped"),
    };
    std::vector<uint8_t> block;
    ASSERT_TRUE(BuildCheckBlock(snippets, block));
    EXPECT_EQ(block.size(), 20u + 5 * 36);
    EXPECT_EQ(storage::LoadU32(block, 16), 5u | 0xC0000000u);

    CheckValues values;
    ASSERT_TRUE(ParseCheckBlock(block, values));
    EXPECT_EQ(values.level, 3);
    ASSERT_EQ(values.entries.size(), 5u);
    struct Row {
        const char16_t* keyText;
        const char16_t* folded;
        uint8_t modeFlags;
        uint8_t conflictFlags;
    };
    const Row rows[] = {
        {u"rkatk", u"rkatk", 2, 4},       {u"btw", u"btw", 1, 2}, {u"BTW", u"btw", 1, 2},
        {u"rkatkgkq", u"rkatkgkq", 2, 4}, {u"", u"", 0, 0},
    };
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const CheckEntry& entry = values.entries[i];
        EXPECT_EQ(entry.keyLength, std::u16string_view(rows[i].keyText).size());
        EXPECT_EQ(entry.hash, HashOf(values.salt, rows[i].keyText));
        EXPECT_EQ(entry.foldedHash, HashOf(values.salt, rows[i].folded));
        EXPECT_EQ(entry.modeFlags, rows[i].modeFlags);
        EXPECT_EQ(entry.conflictFlags, rows[i].conflictFlags);
    }

    // A fresh salt on every build.
    std::vector<uint8_t> again;
    ASSERT_TRUE(BuildCheckBlock(snippets, again));
    EXPECT_NE(std::vector<uint8_t>(again.begin(), again.begin() + 16),
              std::vector<uint8_t>(block.begin(), block.begin() + 16));
}

std::vector<uint8_t> HandBlock(uint32_t word, size_t entrySize, size_t entries, uint8_t fill = 0x11) {
    storage::ByteBuffer out;
    for (int i = 0; i < 16; ++i) {
        out.PutU8(static_cast<uint8_t>(i));
    }
    out.PutU32(word);
    for (size_t e = 0; e < entries; ++e) {
        out.PutU16(static_cast<uint16_t>(e + 2));
        for (size_t b = 2; b < entrySize; ++b) {
            out.PutU8(fill);
        }
    }
    return out.TakeBytes();
}

// Older levels read back in the full form: missing hashes and conflict flags zero, missing mode flags 1.
TEST(CheckValues, OlderLevelsExpandToTheFullForm) {
    CheckHash filled;
    filled.fill(0x11);

    CheckValues values;
    ASSERT_TRUE(ParseCheckBlock(HandBlock(2 | 0x80000000u, 19, 2), values));
    EXPECT_EQ(values.level, 2);
    ASSERT_EQ(values.entries.size(), 2u);
    EXPECT_EQ(values.entries[1].keyLength, 3);
    EXPECT_EQ(values.entries[1].hash, filled);
    EXPECT_EQ(values.entries[1].modeFlags, 0x11);
    EXPECT_EQ(values.entries[1].foldedHash, CheckHash{});
    EXPECT_EQ(values.entries[1].conflictFlags, 0);

    ASSERT_TRUE(ParseCheckBlock(HandBlock(1, 18, 1), values));
    EXPECT_EQ(values.level, 1);
    ASSERT_EQ(values.entries.size(), 1u);
    EXPECT_EQ(values.entries[0].hash, filled);
    EXPECT_EQ(values.entries[0].modeFlags, 1);

    ASSERT_TRUE(ParseCheckBlock(HandBlock(0xC0000000u, 36, 0), values));
    EXPECT_EQ(values.level, 3);
    EXPECT_TRUE(values.entries.empty());
}

TEST(CheckValues, MalformedBlocksAreRefused) {
    struct Row {
        const char* name;
        std::vector<uint8_t> block;
    };
    std::vector<uint8_t> longer = HandBlock(1 | 0xC0000000u, 36, 1);
    longer.push_back(0);
    const Row rows[] = {
        {"nineteen bytes", std::vector<uint8_t>(19)},
        {"second hash without mode flags", HandBlock(1 | 0x40000000u, 36, 1)},
        {"second hash without mode flags, short entries", HandBlock(1 | 0x40000000u, 18, 1)},
        {"count above 100,000", HandBlock(100001 | 0x80000000u, 19, 0)},
        {"entries of the wrong level", HandBlock(1 | 0xC0000000u, 19, 1)},
        {"one entry missing", HandBlock(2 | 0xC0000000u, 36, 1)},
        {"one extra byte", longer},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CheckValues values;
        values.level = 9;
        EXPECT_FALSE(ParseCheckBlock(row.block, values));
        EXPECT_EQ(values.level, 9);  // untouched
    }
}

}  // namespace
}  // namespace prm::security
