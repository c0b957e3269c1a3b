#include "expander/snippet_payload.h"

#include <gtest/gtest.h>

#include "storage/byte_buffer.h"

namespace prm::expander {
namespace {

using storage::ByteBuffer;
using storage::MagicValue;

std::vector<Snippet> SampleList() {
    return {
        Snippet(u"ㄱㅅ", u"감사합니다.\r\n", u"인사", true),
        Snippet(u"", u"kept although it has no abbreviation"),
        Snippet(std::u16string{u'@', 0x0000, 0xD800}, std::u16string{0xDC00, u'x'}, u"", false),
    };
}

const std::vector<Snippet> kSentinel = {Snippet(u"keep", u"me", u"as I was", true)};

TEST(SnippetPayload, RoundTripsExactlyAndWritesTheCurrentLayout) {
    const std::vector<Snippet> list = SampleList();
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(SerializeSnippets(list, bytes));
    std::vector<Snippet> read = kSentinel;
    ASSERT_TRUE(ParseSnippets(bytes, read));
    EXPECT_EQ(read, list);

    ByteBuffer one;
    one.PutU32(MagicValue("SNP2"));
    one.PutU32(1);
    one.PutString(u"ab");
    one.PutString(u"body");
    one.PutString(u"d");
    one.PutU8(1);
    ASSERT_TRUE(SerializeSnippets(std::vector<Snippet>{Snippet(u"ab", u"body", u"d", true)}, bytes));
    EXPECT_EQ(bytes, one.Bytes());
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<uint8_t>{'S', 'N', 'P', '2'}));
}

TEST(SnippetPayload, ReadsThePreviousVersionWithoutDescriptionOrMapping) {
    ByteBuffer previous;
    previous.PutU32(MagicValue("SNP1"));
    previous.PutU32(2);
    previous.PutString(u"rk");
    previous.PutString(u"가");
    previous.PutString(u"");
    previous.PutString(u"empty abbreviation");
    std::vector<Snippet> read;
    ASSERT_TRUE(ParseSnippets(previous.Bytes(), read));
    const std::vector<Snippet> expected = {Snippet(u"rk", u"가"), Snippet(u"", u"empty abbreviation")};
    EXPECT_EQ(read, expected);
}

ByteBuffer Payload(uint32_t magic,
                   uint32_t count,
                   std::u16string_view abbreviation,
                   std::u16string_view body,
                   std::u16string_view description,
                   uint8_t flag) {
    ByteBuffer b;
    b.PutU32(magic);
    b.PutU32(count);
    for (uint32_t i = 0; i < count; ++i) {
        b.PutString(abbreviation);
        b.PutString(body);
        b.PutString(description);
        b.PutU8(flag);
    }
    return b;
}

TEST(SnippetPayload, RejectsDamagedPayloadsWholeAndKeepsTheList) {
    const uint32_t snp2 = MagicValue("SNP2");
    struct Row {
        const char* name;
        std::vector<uint8_t> bytes;
        bool ok;
    };
    std::vector<uint8_t> trailing = Payload(snp2, 1, u"ab", u"b", u"", 0).Bytes();
    trailing.push_back(0);
    ByteBuffer hugeCount;
    hugeCount.PutU32(snp2);
    hugeCount.PutU32(0xFFFFFFFF);
    ByteBuffer countBeyondBytes;
    countBeyondBytes.PutU32(snp2);
    countBeyondBytes.PutU32(1000);
    ByteBuffer previousWithFlag;  // an SNP1 record has no flag byte, so this one is left over
    previousWithFlag.PutU32(MagicValue("SNP1"));
    previousWithFlag.PutU32(1);
    previousWithFlag.PutString(u"ab");
    previousWithFlag.PutString(u"b");
    previousWithFlag.PutU8(0);
    const Row rows[] = {
        {"empty buffer", {}, false},
        {"unknown magic", Payload(MagicValue("SNP3"), 0, u"", u"", u"", 0).Bytes(), false},
        {"palette magic", Payload(MagicValue("PAL2"), 0, u"", u"", u"", 0).Bytes(), false},
        {"no snippets", Payload(snp2, 0, u"", u"", u"", 0).Bytes(), true},
        {"flag 1", Payload(snp2, 2, u"ab", u"b", u"", 1).Bytes(), true},
        {"flag 2", Payload(snp2, 2, u"ab", u"b", u"", 2).Bytes(), false},
        {"one trailing byte", trailing, false},
        {"count above what the bytes hold", countBeyondBytes.Bytes(), false},
        {"count far above the limit", hugeCount.Bytes(), false},
        {"previous version with a flag byte", previousWithFlag.Bytes(), false},
        {"abbreviation at its limit", Payload(snp2, 1, std::u16string(1024, u'a'), u"", u"", 0).Bytes(), true},
        {"abbreviation above its limit", Payload(snp2, 1, std::u16string(1025, u'a'), u"", u"", 0).Bytes(), false},
        {"description at its limit", Payload(snp2, 1, u"", u"", std::u16string(4096, u'd'), 0).Bytes(), true},
        {"description above its limit", Payload(snp2, 1, u"", u"", std::u16string(4097, u'd'), 0).Bytes(), false},
        {"body at its limit", Payload(snp2, 1, u"", std::u16string(kMaxBodyUnits, u'b'), u"", 0).Bytes(), true},
        {"body above its limit", Payload(snp2, 1, u"", std::u16string(kMaxBodyUnits + 1, u'b'), u"", 0).Bytes(), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<Snippet> list = kSentinel;
        EXPECT_EQ(ParseSnippets(row.bytes, list), row.ok);
        if (!row.ok) {
            EXPECT_EQ(list, kSentinel);
        }
    }
}

TEST(SnippetPayload, EveryTruncationIsRejected) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(SerializeSnippets(SampleList(), bytes));
    for (size_t length = 0; length < bytes.size(); ++length) {
        std::vector<Snippet> list = kSentinel;
        ASSERT_FALSE(ParseSnippets(std::span(bytes.data(), length), list)) << length;
        ASSERT_EQ(list, kSentinel);
    }
}

TEST(SnippetPayload, WriterRefusesWhatTheReaderWouldReject) {
    struct Row {
        const char* name;
        std::vector<Snippet> list;
        bool ok;
    };
    const Row rows[] = {
        {"abbreviation at the reading limit", {Snippet(std::u16string(1024, u'a'), u"b")}, true},
        {"abbreviation above it", {Snippet(std::u16string(1025, u'a'), u"b")}, false},
        {"body above it", {Snippet(u"ab", std::u16string(kMaxBodyUnits + 1, u'b'))}, false},
        {"description above it", {Snippet(u"ab", u"b", std::u16string(4097, u'd'))}, false},
        {"too many snippets", std::vector<Snippet>(kMaxSnippetCount + 1), false},
        {"as many as allowed", std::vector<Snippet>(kMaxSnippetCount), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<uint8_t> bytes = {1, 2, 3};
        ASSERT_EQ(SerializeSnippets(row.list, bytes), row.ok);
        if (!row.ok) {
            EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3}));
            continue;
        }
        std::vector<Snippet> read;
        ASSERT_TRUE(ParseSnippets(bytes, read));
        EXPECT_EQ(read.size(), row.list.size());
    }
}

}  // namespace
}  // namespace prm::expander
