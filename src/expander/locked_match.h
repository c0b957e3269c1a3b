#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "expander/engine_platform.h"
#include "expander/rules.h"
#include "expander/snippet.h"
#include "security/check_values.h"
#include "security/crypto.h"

namespace prm::expander {

// Byte layout of a 36-byte check entry.
inline constexpr size_t kEntryDigestAt = 2;
inline constexpr size_t kEntryModesAt = 18;
inline constexpr size_t kEntryFoldedAt = 19;
inline constexpr size_t kEntryConflictsAt = 35;
inline constexpr size_t kDigestBytes = 16;

[[nodiscard]] inline size_t EntryKeyLength(const CheckEntry& entry) {
    return static_cast<size_t>(entry[0] | entry[1] << 8);
}

// The digest key of one thread (the monitor's and the worker's each): keyed digests of typed texts against a
// locked set's salt. The key is destroyed with the object or by Stop.
class CheckDigester {
public:
    CheckDigester() = default;
    CheckDigester(const CheckDigester&) = delete;
    CheckDigester& operator=(const CheckDigester&) = delete;
    ~CheckDigester() { Stop(); }

    // Prepares the key for `salt`; false (and no key) when the platform refuses.
    bool Start(const std::array<uint8_t, kCheckSaltBytes>& salt);
    // Restarts only when the salt differs from the one in use (the worker's rule).
    bool EnsureFor(const std::array<uint8_t, kCheckSaltBytes>& salt);
    void Stop();
    [[nodiscard]] bool Ready() const { return ready_; }
    // The 16-byte digest of the text; false without a key.
    [[nodiscard]] bool Digest(std::u16string_view text, std::array<uint8_t, kDigestBytes>& digest);

private:
    security::CheckHasher hasher_;
    std::array<uint8_t, kCheckSaltBytes> salt_{};
    bool ready_ = false;
};

// The entry that `text` matches in the given mode, the first in file order, or -1 (also without a digest key or
// for an empty text). Needs the valid-mode bit of that very mode; a conflict that holds the snippet in that mode
// excludes it. Under ignore-case a level-3 set compares English texts by their folded digest. One digest and one
// index lookup, whatever the number of entries.
[[nodiscard]] int64_t MatchCheckEntry(const RuleSet& ruleSet,
                                      CheckDigester& digester,
                                      std::u16string_view text,
                                      bool english);

struct LockedDetection {
    int64_t englishEntry = -1;
    int64_t hangulEntry = -1;
    [[nodiscard]] bool Hit() const { return englishEntry >= 0 || hangulEntry >= 0; }
};

// What the typed history ends with, on a locked set: every key length shortest first, the typed characters in
// English mode and the typed key letters in Korean mode; without a hit, Hangul that arrived as characters,
// longest first.
[[nodiscard]] LockedDetection DetectLocked(const RuleSet& ruleSet,
                                           CheckDigester& digester,
                                           std::u16string_view typedText,
                                           std::u16string_view typedKeys);

// The worker's confirmation that `text` (read from the field) ends with the abbreviation of `entry`.
[[nodiscard]] bool VerifyCheckText(const RuleSet& ruleSet,
                                   CheckDigester& digester,
                                   std::u16string_view text,
                                   int64_t entry,
                                   bool english);

struct CheckAtEnd {
    int64_t entry = -1;
    bool hangul = false;
};
// The longest abbreviation (at least two characters) that `text` ends with, on a locked set.
[[nodiscard]] CheckAtEnd FindCheckAtEnd(const RuleSet& ruleSet, CheckDigester& digester, std::u16string_view text);

// A locked set from the check values the container layer read.
std::shared_ptr<const RuleSet> BuildLockedRuleSetFrom(const security::CheckValues& values, RuleOptions options);

// The rule-set index of the snippet at file position `entry` (rule sets keep only snippets with an abbreviation),
// or -1 when there is no such snippet or its abbreviation is empty.
[[nodiscard]] int64_t RuleIndexOfEntry(const std::vector<Snippet>& fileList, int64_t entry);

// The request that replaces a hit once the user has unlocked: snippet `englishIndex` of the unlocked `ruleSet`, in
// the field the hit was typed into.
[[nodiscard]] Request AfterUnlockRequest(const UnlockRequestInfo& info,
                                         std::shared_ptr<const RuleSet> ruleSet,
                                         int64_t englishIndex,
                                         uint64_t createdTick);

}  // namespace prm::expander
