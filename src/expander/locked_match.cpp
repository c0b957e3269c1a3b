#include "expander/locked_match.h"

#include <algorithm>
#include <utility>

#include "base/secure_wipe.h"
#include "base/text_units.h"
#include "expander/hangul.h"

namespace prm::expander {

namespace {

constexpr uint8_t kValidEnglish = 1;
constexpr uint8_t kValidKorean = 2;
constexpr uint8_t kHeldEnglish = 1;
constexpr uint8_t kHeldEnglishFolded = 2;
constexpr uint8_t kHeldKorean = 4;

std::u16string_view Tail(std::u16string_view text, size_t count) {
    return text.substr(text.size() - count);
}

bool HasLength(const RuleSet& set, size_t length) {
    return std::binary_search(set.lockedIndex.entryLengths.begin(), set.lockedIndex.entryLengths.end(), length);
}

// The key letters of Hangul that arrived as characters, when typing them gives back exactly those characters.
bool HangulRoundTrip(std::u16string_view text, std::u16string& keys) {
    if (!base::ContainsHangul(text) || !HangulToKeys(text, keys)) {
        base::WipeString(keys);
        return false;
    }
    std::u16string back = KeysToHangul(keys);
    const bool same = back == text;
    base::WipeString(back);
    if (!same) {
        base::WipeString(keys);
    }
    return same;
}

struct KeysWiper {
    std::u16string& keys;
    ~KeysWiper() { base::WipeString(keys); }
};

}  // namespace

bool CheckDigester::Start(const std::array<uint8_t, kCheckSaltBytes>& salt) {
    ready_ = hasher_.Start(salt);
    salt_ = salt;
    return ready_;
}

bool CheckDigester::EnsureFor(const std::array<uint8_t, kCheckSaltBytes>& salt) {
    if (ready_ && salt_ == salt) {
        return true;
    }
    return Start(salt);
}

void CheckDigester::Stop() {
    hasher_.Stop();
    base::WipeMemory(salt_.data(), salt_.size());
    ready_ = false;
}

bool CheckDigester::Digest(std::u16string_view text, std::array<uint8_t, kDigestBytes>& digest) {
    if (!ready_) {
        return false;
    }
    security::Mac mac;
    if (!hasher_.Hash(text, mac)) {
        return false;
    }
    std::copy_n(mac.Data(), digest.size(), digest.begin());
    return true;
}

int64_t MatchCheckEntry(const RuleSet& ruleSet, CheckDigester& digester, std::u16string_view text, bool english) {
    if (text.empty() || !digester.Ready() || text.size() > 0xFFFF) {
        return -1;
    }
    const bool folded = english && ruleSet.ignoreCase && ruleSet.checkLevel3;
    CheckSlot probe;
    probe.length = static_cast<uint16_t>(text.size());
    bool digested = false;
    if (folded) {
        std::u16string lowered = base::AsciiLower(text);
        digested = digester.Digest(lowered, probe.digest);
        base::WipeString(lowered);
    } else {
        digested = digester.Digest(text, probe.digest);
    }
    if (!digested) {
        return -1;
    }
    const std::vector<CheckSlot>& slots = folded ? ruleSet.lockedIndex.byFolded : ruleSet.lockedIndex.byDigest;
    const auto before = [](const CheckSlot& a, const CheckSlot& b) {
        return a.length != b.length ? a.length < b.length : a.digest < b.digest;
    };
    const auto [first, last] = std::equal_range(slots.begin(), slots.end(), probe, before);
    const uint8_t validBit = english ? kValidEnglish : kValidKorean;
    const uint8_t heldBit = english ? (folded ? kHeldEnglishFolded : kHeldEnglish) : kHeldKorean;
    int64_t found = -1;
    // Equal digests of one length sit in file order: the first that this mode may use is the literal answer.
    for (auto it = first; it != last; ++it) {
        const CheckEntry& entry = ruleSet.checkEntries[it->entry];
        if ((entry[kEntryModesAt] & validBit) != 0 && (entry[kEntryConflictsAt] & heldBit) == 0) {
            found = it->entry;
            break;
        }
    }
    base::WipeMemory(probe.digest.data(), probe.digest.size());
    return found;
}

LockedDetection DetectLocked(const RuleSet& ruleSet,
                             CheckDigester& digester,
                             std::u16string_view typedText,
                             std::u16string_view typedKeys) {
    LockedDetection hit;
    if (!digester.Ready()) {
        return hit;
    }
    for (const size_t length : ruleSet.keyLengths) {
        if (length > typedText.size()) {
            break;
        }
        hit.englishEntry = MatchCheckEntry(ruleSet, digester, Tail(typedText, length), true);
        if (length <= typedKeys.size()) {
            hit.hangulEntry = MatchCheckEntry(ruleSet, digester, Tail(typedKeys, length), false);
        }
        if (hit.Hit()) {
            return hit;
        }
    }
    if (!base::ContainsHangul(typedText)) {
        return hit;
    }
    std::u16string keys;
    const KeysWiper wiper{keys};
    for (size_t n = std::min(ruleSet.maxLength, typedText.size()); n >= 1; --n) {
        // Only a key-letter text of some entry's length can match: the others need no digest.
        if (HangulRoundTrip(Tail(typedText, n), keys) && HasLength(ruleSet, keys.size())) {
            hit.hangulEntry = MatchCheckEntry(ruleSet, digester, keys, false);
            if (hit.hangulEntry >= 0) {
                return hit;
            }
        }
    }
    return hit;
}

bool VerifyCheckText(const RuleSet& ruleSet,
                     CheckDigester& digester,
                     std::u16string_view text,
                     int64_t entry,
                     bool english) {
    if (entry < 0 || static_cast<size_t>(entry) >= ruleSet.checkEntries.size() || !digester.Ready()) {
        return false;
    }
    const size_t length = EntryKeyLength(ruleSet.checkEntries[static_cast<size_t>(entry)]);
    if (length == 0) {
        return false;
    }
    if (english) {
        return length <= text.size() && MatchCheckEntry(ruleSet, digester, Tail(text, length), true) == entry;
    }
    std::u16string keys;
    const KeysWiper wiper{keys};
    for (size_t i = 1; i <= std::min(length, text.size()); ++i) {
        if (HangulRoundTrip(Tail(text, i), keys) && keys.size() == length &&
            MatchCheckEntry(ruleSet, digester, keys, false) == entry) {
            return true;
        }
    }
    return false;
}

CheckAtEnd FindCheckAtEnd(const RuleSet& ruleSet, CheckDigester& digester, std::u16string_view text) {
    CheckAtEnd found;
    std::u16string keys;
    const KeysWiper wiper{keys};
    for (size_t n = std::min(ruleSet.maxLength, text.size()); n >= 2; --n) {
        const std::u16string_view tail = Tail(text, n);
        found.entry = MatchCheckEntry(ruleSet, digester, tail, true);
        if (found.entry >= 0) {
            return found;
        }
        if (HangulRoundTrip(tail, keys)) {
            found.entry = MatchCheckEntry(ruleSet, digester, keys, false);
            if (found.entry >= 0) {
                found.hangul = true;
                return found;
            }
        }
    }
    return CheckAtEnd{};
}

std::shared_ptr<const RuleSet> BuildLockedRuleSetFrom(const security::CheckValues& values, RuleOptions options) {
    std::vector<CheckEntry> entries(values.entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const security::CheckEntry& from = values.entries[i];
        CheckEntry& to = entries[i];
        to[0] = static_cast<uint8_t>(from.keyLength & 0xFF);
        to[1] = static_cast<uint8_t>(from.keyLength >> 8);
        std::copy(from.hash.begin(), from.hash.end(), to.begin() + kEntryDigestAt);
        to[kEntryModesAt] = from.modeFlags;
        std::copy(from.foldedHash.begin(), from.foldedHash.end(), to.begin() + kEntryFoldedAt);
        to[kEntryConflictsAt] = from.conflictFlags;
    }
    auto set = BuildLockedRuleSet({values.salt, values.level, entries}, options);
    base::WipeMemory(entries.data(), entries.size() * sizeof(CheckEntry));
    return set;
}

int64_t RuleIndexOfEntry(const std::vector<Snippet>& fileList, int64_t entry) {
    if (entry < 0 || static_cast<size_t>(entry) >= fileList.size() ||
        fileList[static_cast<size_t>(entry)].abbreviation.empty()) {
        return -1;
    }
    int64_t index = 0;
    for (size_t i = 0; i < static_cast<size_t>(entry); ++i) {
        if (!fileList[i].abbreviation.empty()) {
            ++index;
        }
    }
    return index;
}

Request AfterUnlockRequest(const UnlockRequestInfo& info,
                           std::shared_ptr<const RuleSet> ruleSet,
                           int64_t englishIndex,
                           uint64_t createdTick) {
    Request request;
    request.kind = RequestKind::kAfterUnlock;
    request.ruleSet = std::move(ruleSet);
    request.englishIndex = englishIndex;
    request.unlockHangul = info.hangul;
    request.unlockIgnoreCase = info.ignoreCase;
    request.unlockRetype = info.retype;
    request.elementId = info.elementId;
    request.foreground = info.foreground;
    request.focus = info.focus;
    request.threadId = info.threadId;
    request.processId = info.processId;
    request.createdTick = createdTick;
    return request;
}

}  // namespace prm::expander
