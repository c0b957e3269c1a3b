#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "expander/key_trie.h"
#include "expander/snippet.h"

namespace prm::expander {

// Rule.modes bits.
inline constexpr uint8_t MODE_ENGLISH = 1;  // match the key against the typed characters
inline constexpr uint8_t MODE_HANGUL = 2;   // match the key against the key letters typed in Korean mode

struct Rule {
    std::u16string key;
    std::u16string foldedKey;  // key with A–Z lowered; only for a rule active in English mode under ignore-case
    uint64_t snippetIndex = 0;
    uint8_t modes = 0;
    uint8_t textRule = 0;  // 1: key is composed Hangul that must appear literally in the typed characters
};

struct LastChar {
    char16_t unit = 0;
    size_t maxLenByLastChar = 0;  // the longest rule key ending in `unit`
};

// The two settings a rule set copies (SnippetTextMatch, SnippetIgnoreCase), passed in by the caller.
struct RuleOptions {
    bool textMatch = false;
    bool ignoreCase = true;
};

inline constexpr size_t kCheckSaltBytes = 16;
inline constexpr size_t kCheckEntryBytes = 36;
using CheckEntry = std::array<uint8_t, kCheckEntryBytes>;

// What a locked rule set needs of the snippet file's check values: the container layer reads them and passes a
// view. Entries are always in the 36-byte form; each starts with the key length (u16, little-endian).
struct CheckValuesView {
    std::span<const uint8_t, kCheckSaltBytes> salt;
    uint32_t level = 0;
    std::span<const CheckEntry> entries;
};

// Per-keystroke lookup structures of a normal set: tries over the reversed rule keys, walked backwards from the
// end of the history so a keystroke costs at most the longest key in steps, however many rules there are. Each
// node records the earliest rule whose key ends there (rule position + 1; 0 for none).
// A locked set's entries sorted by key length and digest (then file position), so a typed text is looked up by
// its one digest instead of being compared with every entry.
struct CheckSlot {
    uint16_t length = 0;
    std::array<uint8_t, 16> digest{};
    uint32_t entry = 0;
};
struct LockedIndex {
    std::vector<CheckSlot> byDigest;
    std::vector<CheckSlot> byFolded;   // level 3 only: the digests of the keys with A-Z lowered
    std::vector<size_t> entryLengths;  // every distinct entry key length, ascending
};

struct RuleIndex {
    KeyTrie textTrie;     // text rules, against the typed characters
    KeyTrie englishTrie;  // English-mode rules, against the typed characters (folded under ignore-case)
    KeyTrie hangulTrie;   // Korean-mode rules, against the typed key letters
    std::vector<uint32_t> textRuleAt;
    std::vector<uint32_t> englishRuleAt;
    std::vector<uint32_t> hangulRuleAt;
    std::vector<LastChar> lastCharsByUnit;  // lastChars sorted by unit, for MaxLenByLastChar
};

// The compiled rules the input monitor matches against. Immutable once built and shared by reference count; the
// last holder frees it, and freeing wipes its copies of the snippets, keys, forms and salt.
struct RuleSet {
    uint32_t generation = 0;
    // Every snippet with an abbreviation, in list order; rules index this list. Immutable and possibly shared
    // with the caller's snapshot (see the BuildRuleSet overloads); never null once built.
    std::shared_ptr<const std::vector<Snippet>> snippets;
    std::vector<Rule> rules;
    bool textMatch = false;
    bool ignoreCase = true;
    std::vector<uint8_t> heldMask;  // per snippet: bit 0 held in English mode, bit 1 held in Korean mode
    std::vector<std::u16string> englishForms;
    std::vector<std::u16string> hangulForms;
    std::vector<LastChar> lastChars;  // in build order
    size_t maxLength = 0;

    bool locked = false;
    bool checkLevel3 = false;
    std::array<uint8_t, kCheckSaltBytes> salt{};
    std::vector<CheckEntry> checkEntries;
    std::vector<size_t> keyLengths;  // distinct entry key lengths above 1, ascending
    LockedIndex lockedIndex;

    RuleIndex index;

    RuleSet() = default;
    RuleSet(const RuleSet&) = delete;
    RuleSet& operator=(const RuleSet&) = delete;
    ~RuleSet();

    // The longest rule key ending in `unit`, 0 when none does.
    [[nodiscard]] size_t MaxLenByLastChar(char16_t unit) const;
};

// Process-wide; a replacement request whose set has another generation is stale.
extern std::atomic<uint32_t> ruleGeneration;

// Compiles a normal set. Increments ruleGeneration and records the new value, so every request made before the
// rebuild is stale. This form copies the snippets (bodies included) into the set.
std::shared_ptr<const RuleSet> BuildRuleSet(std::span<const Snippet> list, RuleOptions options);

// The same from an immutable snapshot of the list, which the set then shares instead of copying: with tens of
// thousands of long bodies the copy costs more than everything else the build does. A snapshot that holds
// snippets without an abbreviation is copied without them.
std::shared_ptr<const RuleSet> BuildRuleSet(std::shared_ptr<const std::vector<Snippet>> list, RuleOptions options);

// A set that matches by the check values while the snippet file is locked. Increments ruleGeneration.
std::shared_ptr<const RuleSet> BuildLockedRuleSet(const CheckValuesView& checkValues, RuleOptions options);

}  // namespace prm::expander
