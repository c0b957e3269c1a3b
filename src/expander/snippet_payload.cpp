#include "expander/snippet_payload.h"

#include "base/secure_wipe.h"
#include "storage/byte_buffer.h"
#include "storage/record_reader.h"

namespace prm::expander {

namespace {

constexpr uint32_t kMagicCurrent = storage::MagicValue("SNP2");
constexpr uint32_t kMagicPrevious = storage::MagicValue("SNP1");

bool ReadSnippet(storage::RecordReader& reader, bool current, Snippet& snippet) {
    if (!reader.ReadString(snippet.abbreviation, kMaxAbbreviationUnits) ||
        !reader.ReadString(snippet.body, kMaxBodyUnits)) {
        return false;
    }
    if (!current) {
        return true;
    }
    uint8_t mapping = 0;
    if (!reader.ReadString(snippet.description, kMaxDescriptionUnits) || !reader.ReadU8(mapping) || mapping > 1) {
        return false;
    }
    snippet.koreanMapping = mapping == 1;
    return true;
}

}  // namespace

bool ParseSnippets(std::span<const uint8_t> bytes, std::vector<Snippet>& list) {
    storage::RecordReader reader(bytes);
    uint32_t magic = 0;
    uint32_t count = 0;
    if (!reader.ReadU32(magic) || (magic != kMagicCurrent && magic != kMagicPrevious) || !reader.ReadU32(count) ||
        count > kMaxSnippetCount) {
        return false;
    }
    const bool current = magic == kMagicCurrent;
    // Every snippet takes at least 8 bytes (two empty strings), so a count the buffer cannot hold is refused
    // before anything is sized from it.
    if (reader.Remaining() / (current ? 13 : 8) < count) {
        return false;
    }
    std::vector<Snippet> parsed(count);
    for (Snippet& snippet : parsed) {
        if (!ReadSnippet(reader, current, snippet)) {
            return false;
        }
    }
    if (!reader.AtEnd()) {
        return false;
    }
    list.swap(parsed);
    return true;
}

bool SerializeSnippets(std::span<const Snippet> list, std::vector<uint8_t>& bytes) {
    if (list.size() > kMaxSnippetCount) {
        return false;
    }
    size_t size = 8;
    for (const Snippet& snippet : list) {
        if (snippet.abbreviation.size() > kMaxAbbreviationUnits || snippet.body.size() > kMaxBodyUnits ||
            snippet.description.size() > kMaxDescriptionUnits) {
            return false;
        }
        size += 13 + 2 * (snippet.abbreviation.size() + snippet.body.size() + snippet.description.size());
    }
    storage::ByteBuffer buffer;
    buffer.Reserve(size);
    buffer.PutU32(kMagicCurrent);
    buffer.PutU32(static_cast<uint32_t>(list.size()));
    for (const Snippet& snippet : list) {
        buffer.PutString(snippet.abbreviation);
        buffer.PutString(snippet.body);
        buffer.PutString(snippet.description);
        buffer.PutU8(snippet.koreanMapping ? 1 : 0);
    }
    base::WipeBytes(bytes);
    bytes = buffer.TakeBytes();
    return true;
}

}  // namespace prm::expander
