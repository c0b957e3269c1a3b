#include "expander/rules.h"

#include <algorithm>
#include <unordered_map>

#include "base/secure_wipe.h"
#include "base/text_units.h"
#include "expander/abbrev_forms.h"
#include "expander/conflicts.h"

namespace prm::expander {

std::atomic<uint32_t> ruleGeneration{0};

namespace {

template <typename T>
void WipeVector(std::vector<T>& items) {
    base::WipeMemory(items.data(), items.size() * sizeof(T));
    items.clear();
}

// Records, at the node of the reversed key, the earliest rule that ends there.
void IndexKey(KeyTrie& trie, std::vector<uint32_t>& ruleAt, std::u16string_view key, size_t rulePosition) {
    const uint32_t node = trie.Insert(key.rbegin(), key.rend());
    if (ruleAt.size() < trie.NodeCount()) {
        ruleAt.resize(trie.NodeCount(), 0);
    }
    if (ruleAt[node] == 0) {
        ruleAt[node] = static_cast<uint32_t>(rulePosition + 1);
    }
}

void BuildIndex(RuleSet& set) {
    RuleIndex& index = set.index;
    size_t textUnits = 0;
    size_t keyUnits = 0;
    for (const Rule& rule : set.rules) {
        (rule.textRule ? textUnits : keyUnits) += rule.key.size();
    }
    // Sized once: regrowing a table of this size costs more than the insertions.
    index.textTrie.Reserve(textUnits / 2);
    index.englishTrie.Reserve(keyUnits / 2);
    index.hangulTrie.Reserve(keyUnits / 4);
    for (size_t p = 0; p < set.rules.size(); ++p) {
        const Rule& rule = set.rules[p];
        if (rule.key.empty()) {
            continue;
        }
        if (rule.textRule) {
            IndexKey(index.textTrie, index.textRuleAt, rule.key, p);
            continue;
        }
        if ((rule.modes & MODE_ENGLISH) && (!set.ignoreCase || !rule.foldedKey.empty())) {
            IndexKey(index.englishTrie, index.englishRuleAt, set.ignoreCase ? rule.foldedKey : rule.key, p);
        }
        if (rule.modes & MODE_HANGUL) {
            IndexKey(index.hangulTrie, index.hangulRuleAt, rule.key, p);
        }
    }
    // Nodes created after a key's own node (longer keys sharing its path) need entries too.
    index.textRuleAt.resize(index.textTrie.NodeCount(), 0);
    index.englishRuleAt.resize(index.englishTrie.NodeCount(), 0);
    index.hangulRuleAt.resize(index.hangulTrie.NodeCount(), 0);
    index.lastCharsByUnit = set.lastChars;
    std::sort(index.lastCharsByUnit.begin(), index.lastCharsByUnit.end(),
              [](const LastChar& a, const LastChar& b) { return a.unit < b.unit; });
}

void AddLastChars(const std::vector<Rule>& rules, std::vector<LastChar>& lastChars) {
    std::unordered_map<char16_t, size_t> positionOf;
    for (const Rule& rule : rules) {
        if (rule.key.empty()) {
            continue;
        }
        const char16_t last = rule.key.back();
        const char16_t upper = last >= u'a' && last <= u'z' ? static_cast<char16_t>(last - u'a' + u'A') : last;
        for (const char16_t unit : {last, base::AsciiLower(last), upper}) {
            const auto [it, added] = positionOf.try_emplace(unit, lastChars.size());
            if (added) {
                lastChars.push_back({unit, rule.key.size()});
            } else {
                lastChars[it->second].maxLenByLastChar =
                    std::max(lastChars[it->second].maxLenByLastChar, rule.key.size());
            }
        }
    }
}

bool SlotBefore(const CheckSlot& a, const CheckSlot& b) {
    if (a.length != b.length) {
        return a.length < b.length;
    }
    if (a.digest != b.digest) {
        return a.digest < b.digest;
    }
    return a.entry < b.entry;
}

void BuildLockedIndex(RuleSet& set) {
    LockedIndex& index = set.lockedIndex;
    const size_t count = set.checkEntries.size();
    index.byDigest.resize(count);
    if (set.checkLevel3) {
        index.byFolded.resize(count);
    }
    for (size_t i = 0; i < count; ++i) {
        const CheckEntry& entry = set.checkEntries[i];
        const auto length = static_cast<uint16_t>(entry[0] | entry[1] << 8);
        CheckSlot& slot = index.byDigest[i];
        slot.length = length;
        slot.entry = static_cast<uint32_t>(i);
        std::copy_n(entry.begin() + 2, slot.digest.size(), slot.digest.begin());
        index.entryLengths.push_back(length);
        if (set.checkLevel3) {
            CheckSlot& folded = index.byFolded[i];
            folded.length = length;
            folded.entry = static_cast<uint32_t>(i);
            std::copy_n(entry.begin() + 19, folded.digest.size(), folded.digest.begin());
        }
    }
    std::sort(index.byDigest.begin(), index.byDigest.end(), SlotBefore);
    std::sort(index.byFolded.begin(), index.byFolded.end(), SlotBefore);
    std::sort(index.entryLengths.begin(), index.entryLengths.end());
    index.entryLengths.erase(std::unique(index.entryLengths.begin(), index.entryLengths.end()),
                             index.entryLengths.end());
}

}  // namespace

RuleSet::~RuleSet() {
    for (Rule& rule : rules) {
        base::WipeString(rule.key);
        base::WipeString(rule.foldedKey);
    }
    for (std::u16string& form : englishForms) {
        base::WipeString(form);
    }
    for (std::u16string& form : hangulForms) {
        base::WipeString(form);
    }
    WipeVector(lastChars);
    WipeVector(index.lastCharsByUnit);
    base::WipeMemory(salt.data(), salt.size());
    WipeVector(checkEntries);
    WipeVector(lockedIndex.byDigest);
    WipeVector(lockedIndex.byFolded);
}

size_t RuleSet::MaxLenByLastChar(char16_t unit) const {
    const auto& sorted = index.lastCharsByUnit;
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), unit,
                                     [](const LastChar& entry, char16_t value) { return entry.unit < value; });
    return it != sorted.end() && it->unit == unit ? it->maxLenByLastChar : 0;
}

std::shared_ptr<const RuleSet> BuildRuleSet(std::span<const Snippet> list, RuleOptions options) {
    auto copy = std::make_shared<std::vector<Snippet>>();
    copy->reserve(list.size());
    for (const Snippet& snippet : list) {
        if (!snippet.abbreviation.empty()) {
            copy->push_back(snippet);
        }
    }
    return BuildRuleSet(std::shared_ptr<const std::vector<Snippet>>(std::move(copy)), options);
}

std::shared_ptr<const RuleSet> BuildRuleSet(std::shared_ptr<const std::vector<Snippet>> list, RuleOptions options) {
    if (!list) {
        list = std::make_shared<const std::vector<Snippet>>();
    }
    if (std::any_of(list->begin(), list->end(), [](const Snippet& s) { return s.abbreviation.empty(); })) {
        return BuildRuleSet(std::span<const Snippet>(*list), options);
    }
    auto set = std::make_shared<RuleSet>();
    set->generation = ruleGeneration.fetch_add(1) + 1;
    set->textMatch = options.textMatch;
    set->ignoreCase = options.ignoreCase;
    set->snippets = std::move(list);
    const std::vector<Snippet>& snippets = *set->snippets;
    const size_t count = snippets.size();
    std::vector<AbbrevForms> forms(count);
    for (size_t i = 0; i < count; ++i) {
        forms[i] = ComputeAbbrevForms(snippets[i].abbreviation, snippets[i].koreanMapping);
    }
    set->heldMask = ConflictMaskOfForms(forms, options.ignoreCase);
    set->englishForms.reserve(count);
    set->hangulForms.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        AbbrevForms& f = forms[i];
        const bool hangulOn = f.hangulValid && !(set->heldMask[i] & 2);
        const bool englishOn = f.englishValid && !(set->heldMask[i] & 1);
        if (!f.keyText.empty() && (englishOn || hangulOn)) {
            Rule rule;
            rule.key = f.keyText;
            if (englishOn && options.ignoreCase) {
                rule.foldedKey = base::AsciiLower(f.keyText);
            }
            rule.snippetIndex = i;
            rule.modes = static_cast<uint8_t>((hangulOn ? MODE_HANGUL : 0) | (englishOn ? MODE_ENGLISH : 0));
            set->rules.push_back(std::move(rule));
        }
        // Lets the abbreviation match when Hangul itself arrives as typed characters (Unicode key packets,
        // layouts that emit Hangul); the only rule of a Hangul abbreviation that has no keys.
        if (hangulOn && f.hangulForm != f.keyText && base::ContainsHangul(f.hangulForm)) {
            Rule rule;
            rule.key = f.hangulForm;
            rule.snippetIndex = i;
            rule.textRule = 1;
            set->rules.push_back(std::move(rule));
        }
        set->englishForms.push_back(f.englishValid && !f.keyText.empty() ? f.englishForm : std::u16string());
        set->hangulForms.push_back(f.hangulValid ? f.hangulForm : std::u16string());
        set->maxLength = std::max(
            {set->maxLength, f.keyText.size(), set->englishForms.back().size(), set->hangulForms.back().size()});
        base::WipeString(f.keyText);
        base::WipeString(f.englishForm);
        base::WipeString(f.hangulForm);
    }
    AddLastChars(set->rules, set->lastChars);
    BuildIndex(*set);
    return set;
}

std::shared_ptr<const RuleSet> BuildLockedRuleSet(const CheckValuesView& checkValues, RuleOptions options) {
    auto set = std::make_shared<RuleSet>();
    set->generation = ruleGeneration.fetch_add(1) + 1;
    set->locked = true;
    set->snippets = std::make_shared<const std::vector<Snippet>>();
    set->textMatch = options.textMatch;
    set->ignoreCase = options.ignoreCase;
    set->checkLevel3 = checkValues.level > 2;
    std::copy(checkValues.salt.begin(), checkValues.salt.end(), set->salt.begin());
    set->checkEntries.assign(checkValues.entries.begin(), checkValues.entries.end());
    for (const CheckEntry& entry : set->checkEntries) {
        const size_t length = static_cast<size_t>(entry[0] | entry[1] << 8);
        set->maxLength = std::max(set->maxLength, length);
        if (length > 1) {
            set->keyLengths.push_back(length);
        }
    }
    std::sort(set->keyLengths.begin(), set->keyLengths.end());
    set->keyLengths.erase(std::unique(set->keyLengths.begin(), set->keyLengths.end()), set->keyLengths.end());
    BuildLockedIndex(*set);
    return set;
}

}  // namespace prm::expander
