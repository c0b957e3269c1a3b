#include "literal_oracle.h"

#include <algorithm>

#include "base/text_units.h"
#include "expander/abbrev_forms.h"
#include "expander/hangul.h"
#include "security/crypto.h"

namespace prm::expander::literal {

namespace {

struct Entry {
    size_t index;
    std::u16string compare;
    std::u16string match;
    std::u16string form;
};

// An occurrence of `inner` in `outer` that ends before the end of `outer`, searched from the start.
bool OccursBeforeEnd(const std::u16string& inner, const std::u16string& outer) {
    for (size_t p = outer.find(inner); p != std::u16string::npos; p = outer.find(inner, p + 1)) {
        if (p + inner.size() < outer.size()) {
            return true;
        }
    }
    return false;
}

void ScanList(const std::vector<Entry>& entries, bool hangulList, std::vector<RuleConflict>& out) {
    for (const Entry& r : entries) {
        for (const Entry& s : entries) {
            if (r.index == s.index) {
                continue;
            }
            if (r.match == s.match) {
                if (r.index < s.index) {
                    out.push_back({r.index, s.index, true, r.compare != s.compare, hangulList, r.form, s.form});
                }
                continue;
            }
            if (!OccursBeforeEnd(r.match, s.match)) {
                continue;
            }
            const bool compareInside = OccursBeforeEnd(r.compare, s.compare);
            out.push_back({r.index, s.index, false, !compareInside, hangulList, r.form, s.form});
        }
    }
}

}  // namespace

std::vector<RuleConflict> FindConflicts(std::span<const Snippet> list, bool ignoreCase) {
    std::vector<Entry> english;
    std::vector<Entry> korean;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].abbreviation.empty()) {
            continue;
        }
        const AbbrevForms f = ComputeAbbrevForms(list[i].abbreviation, list[i].koreanMapping);
        if (f.englishValid && !f.keyText.empty()) {
            english.push_back({i, f.keyText, ignoreCase ? base::AsciiLower(f.keyText) : f.keyText, f.englishForm});
        }
        if (f.hangulValid) {
            const std::u16string key = f.keyText.empty() ? f.hangulForm : f.keyText;
            korean.push_back({i, key, key, f.hangulForm});
        }
    }
    std::vector<RuleConflict> conflicts;
    ScanList(english, false, conflicts);
    ScanList(korean, true, conflicts);
    return conflicts;
}

std::vector<RuleConflict> ListConflicts(std::span<const Snippet> list, bool ignoreCase) {
    std::vector<RuleConflict> kept;
    for (const RuleConflict& c : literal::FindConflicts(list, ignoreCase)) {
        bool repeated = false;
        for (const RuleConflict& k : kept) {
            if (k.sameInput == c.sameInput && ((k.first == c.first && k.second == c.second) ||
                                               (c.sameInput && k.first == c.second && k.second == c.first))) {
                repeated = true;
                break;
            }
        }
        if (!repeated) {
            kept.push_back(c);
        }
    }
    return kept;
}

std::vector<uint8_t> ConflictMask(std::span<const Snippet> list, bool ignoreCase) {
    std::vector<uint8_t> mask(list.size(), 0);
    for (const RuleConflict& c : literal::FindConflicts(list, ignoreCase)) {
        const uint8_t bit = c.hangulList ? 2 : 1;
        mask[c.first] |= bit;
        mask[c.second] |= bit;
    }
    return mask;
}

MatchResult MatchRules(const RuleSet& rules, std::u16string_view typedText, std::u16string_view typedKeys) {
    MatchResult result;
    if (rules.locked) {
        return result;
    }
    size_t best = 0;
    for (const Rule& rule : rules.rules) {
        const size_t length = rule.key.size();
        if (length == 0 || length < best || length > typedText.size()) {
            continue;
        }
        const std::u16string_view textTail = typedText.substr(typedText.size() - length);
        bool textHit = false;
        bool englishHit = false;
        bool hangulHit = false;
        if (rule.textRule) {
            textHit = textTail == rule.key;
        } else {
            if (rule.modes & MODE_ENGLISH) {
                englishHit = rules.ignoreCase ? base::AsciiEqualsIgnoreCase(textTail, rule.foldedKey, length)
                                              : textTail == rule.key;
            }
            if ((rule.modes & MODE_HANGUL) && length <= typedKeys.size()) {
                hangulHit = typedKeys.substr(typedKeys.size() - length) == rule.key;
            }
        }
        if (!textHit && !englishHit && !hangulHit) {
            continue;
        }
        if (length > best) {
            best = length;
            result = MatchResult{};
            result.length = best;
        }
        const auto index = static_cast<int64_t>(rule.snippetIndex);
        if (textHit) {
            result.textHit = true;
            if (result.hangulIndex == -1) {
                result.hangulIndex = index;
            }
        }
        if (englishHit && result.englishIndex == -1) {
            result.englishIndex = index;
        }
        if (hangulHit && result.hangulIndex == -1) {
            result.hangulIndex = index;
        }
    }
    return result;
}

int64_t MatchCheckEntry(const RuleSet& rules, std::u16string_view text, bool english) {
    if (text.empty()) {
        return -1;
    }
    const bool folded = english && rules.ignoreCase && rules.checkLevel3;
    const std::u16string digestOf = folded ? base::AsciiLower(text) : std::u16string(text);
    security::CheckHash hash{};
    if (!security::KeyedCheckHash(rules.salt, digestOf, hash)) {
        return -1;
    }
    for (size_t i = 0; i < rules.checkEntries.size(); ++i) {
        const CheckEntry& entry = rules.checkEntries[i];
        if (EntryKeyLength(entry) != text.size() || (entry[kEntryModesAt] & (english ? 1 : 2)) == 0 ||
            (entry[kEntryConflictsAt] & (english ? (folded ? 2 : 1) : 4)) != 0) {
            continue;
        }
        const size_t at = folded ? kEntryFoldedAt : kEntryDigestAt;
        if (std::equal(hash.begin(), hash.end(), entry.begin() + static_cast<ptrdiff_t>(at))) {
            return static_cast<int64_t>(i);
        }
    }
    return -1;
}

LockedDetection DetectLocked(const RuleSet& rules, std::u16string_view typedText, std::u16string_view typedKeys) {
    LockedDetection hit;
    for (const size_t length : rules.keyLengths) {
        if (length > typedText.size()) {
            break;
        }
        hit.englishEntry = MatchCheckEntry(rules, typedText.substr(typedText.size() - length), true);
        hit.hangulEntry = length <= typedKeys.size()
                              ? MatchCheckEntry(rules, typedKeys.substr(typedKeys.size() - length), false)
                              : -1;
        if (hit.Hit()) {
            return hit;
        }
    }
    if (!base::ContainsHangul(typedText)) {
        return hit;
    }
    for (size_t n = std::min(rules.maxLength, typedText.size()); n >= 1; --n) {
        const std::u16string_view tail = typedText.substr(typedText.size() - n);
        std::u16string keys;
        if (base::ContainsHangul(tail) && HangulToKeys(tail, keys) && KeysToHangul(keys) == tail) {
            hit.hangulEntry = MatchCheckEntry(rules, keys, false);
            if (hit.hangulEntry >= 0) {
                return hit;
            }
        }
    }
    return hit;
}

}  // namespace prm::expander::literal
