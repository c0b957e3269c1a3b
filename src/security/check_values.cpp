#include "security/check_values.h"

#include <algorithm>

#include "expander/abbrev_forms.h"
#include "expander/conflicts.h"
#include "storage/byte_buffer.h"

namespace prm::security {

namespace {

constexpr size_t kBlockHeaderSize = kSaltSize + 4;
constexpr size_t kEntrySizeLevel1 = 2 + kCheckHashSize;
constexpr size_t kEntrySizeLevel2 = kEntrySizeLevel1 + 1;
constexpr size_t kEntrySizeLevel3 = kEntrySizeLevel2 + kCheckHashSize + 1;

// Forms of every snippet in list order; one with an empty abbreviation takes no part and keeps default forms,
// as the conflict masks expect.
std::vector<expander::AbbrevForms> FormsOf(std::span<const expander::Snippet> snippets) {
    std::vector<expander::AbbrevForms> forms(snippets.size());
    for (size_t i = 0; i < snippets.size(); ++i) {
        if (!snippets[i].abbreviation.empty()) {
            forms[i] = expander::ComputeAbbrevForms(snippets[i].abbreviation, snippets[i].koreanMapping);
        }
    }
    return forms;
}

void WipeForms(std::vector<expander::AbbrevForms>& forms) {
    for (auto& form : forms) {
        base::WipeString(form.keyText);
        base::WipeString(form.englishForm);
        base::WipeString(form.hangulForm);
    }
}

bool PutHash(CheckHasher& hasher, std::u16string_view text, storage::ByteBuffer& out) {
    Mac mac;
    if (!hasher.Hash(text, mac)) {
        return false;
    }
    out.PutBytes(mac.Span().first<kCheckHashSize>());
    return true;
}

}  // namespace

bool BuildCheckBlock(std::span<const expander::Snippet> snippets, std::vector<uint8_t>& block) {
    if (snippets.size() > kMaxCheckEntries) {
        return false;
    }
    Salt salt;
    CheckHasher hasher;
    if (!RandomBytes(salt) || !hasher.Start(salt)) {
        return false;
    }
    std::vector<expander::AbbrevForms> forms = FormsOf(snippets);
    const std::vector<uint8_t> exact = expander::ConflictMaskOfForms(forms, false);
    const std::vector<uint8_t> folded = expander::ConflictMaskOfForms(forms, true);

    storage::ByteBuffer out;
    out.Reserve(kBlockHeaderSize + snippets.size() * kEntrySizeLevel3);
    out.PutBytes(salt);
    out.PutU32(static_cast<uint32_t>(snippets.size()) | kCheckFlagModes | kCheckFlagSecondHash);
    std::u16string lower;
    bool ok = true;
    for (size_t i = 0; i < forms.size() && ok; ++i) {
        const std::u16string& keyText = forms[i].keyText;
        out.PutU16(static_cast<uint16_t>(std::min<size_t>(keyText.size(), 0xFFFF)));
        ok = PutHash(hasher, keyText, out);
        out.PutU8(static_cast<uint8_t>((forms[i].englishValid ? 1 : 0) | (forms[i].hangulValid ? 2 : 0)));
        // Reusing one buffer keeps a single copy of the lowered key to wipe.
        lower.assign(keyText);
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; });
        ok = ok && PutHash(hasher, lower, out);
        out.PutU8(static_cast<uint8_t>((exact[i] & 1) | (folded[i] & 1) << 1 | ((exact[i] | folded[i]) & 2) << 1));
    }
    base::WipeString(lower);
    WipeForms(forms);
    if (!ok) {
        return false;
    }
    block = out.TakeBytes();
    return true;
}

bool ParseCheckBlock(std::span<const uint8_t> block, CheckValues& values) {
    if (block.size() < kBlockHeaderSize) {
        return false;
    }
    const uint32_t word = storage::LoadU32(block, kSaltSize);
    const bool modes = (word & kCheckFlagModes) != 0;
    const bool second = (word & kCheckFlagSecondHash) != 0;
    // The second hash is only ever written after the mode flags; bit 30 alone means the word is damaged.
    if (second && !modes) {
        return false;
    }
    const uint32_t count = word & kCheckCountMask;
    const size_t entrySize = second ? kEntrySizeLevel3 : modes ? kEntrySizeLevel2 : kEntrySizeLevel1;
    if (count > kMaxCheckEntries || block.size() != kBlockHeaderSize + uint64_t{count} * entrySize) {
        return false;
    }
    CheckValues result;
    std::copy_n(block.begin(), kSaltSize, result.salt.begin());
    result.level = second ? 3 : modes ? 2 : 1;
    result.entries.resize(count);
    size_t offset = kBlockHeaderSize;
    for (CheckEntry& entry : result.entries) {
        entry.keyLength = storage::LoadU16(block, offset);
        std::copy_n(block.begin() + static_cast<ptrdiff_t>(offset + 2), kCheckHashSize, entry.hash.begin());
        // Level 1 predates the mode flags; its entries count as recognised in English mode.
        entry.modeFlags = modes ? block[offset + kEntrySizeLevel1] : 1;
        if (second) {
            std::copy_n(block.begin() + static_cast<ptrdiff_t>(offset + kEntrySizeLevel2), kCheckHashSize,
                        entry.foldedHash.begin());
            entry.conflictFlags = block[offset + kEntrySizeLevel3 - 1];
        }
        offset += entrySize;
    }
    values = std::move(result);
    return true;
}

}  // namespace prm::security
