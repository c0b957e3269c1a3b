#include "expander/conflicts.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "base/text_units.h"
#include "expander/key_trie.h"

namespace prm::expander {

namespace {

constexpr uint32_t kNoGroup = UINT32_MAX;

// One way a snippet arrives in one input mode. The views point into the forms or into InputList::lowered.
struct InputEntry {
    size_t index = 0;
    std::u16string_view compare;  // the key as typed
    std::u16string_view match;    // the key as compared (lowered under ignore-case in English mode)
    std::u16string_view form;     // what the user sees
};

struct InputList {
    std::vector<InputEntry> entries;
    std::vector<std::u16string> lowered;  // reserved up front: the views into short strings must not move
};

std::vector<AbbrevForms> FormsOf(std::span<const Snippet> list) {
    std::vector<AbbrevForms> forms(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].abbreviation.empty()) {
            forms[i] = ComputeAbbrevForms(list[i].abbreviation, list[i].koreanMapping);
        }
    }
    return forms;
}

bool HasAsciiUpper(std::u16string_view text) {
    return std::any_of(text.begin(), text.end(), [](char16_t u) { return u >= u'A' && u <= u'Z'; });
}

InputList MakeInputList(std::span<const AbbrevForms> forms, bool hangulList, bool ignoreCase) {
    InputList list;
    list.entries.reserve(forms.size());
    list.lowered.reserve(forms.size());
    for (size_t i = 0; i < forms.size(); ++i) {
        const AbbrevForms& f = forms[i];
        if (!hangulList && f.englishValid && !f.keyText.empty()) {
            std::u16string_view match = f.keyText;
            if (ignoreCase && HasAsciiUpper(f.keyText)) {
                match = list.lowered.emplace_back(base::AsciiLower(f.keyText));
            }
            list.entries.push_back({i, f.keyText, match, f.englishForm});
        } else if (hangulList && f.hangulValid) {
            const std::u16string& key = f.keyText.empty() ? f.hangulForm : f.keyText;
            if (!key.empty()) {
                list.entries.push_back({i, key, key, f.hangulForm});
            }
        }
    }
    return list;
}

// Entries grouped by equal match key, with a trie over the keys so that every shorter key found inside a longer
// one is reached by walking the longer key once per start position, instead of comparing every pair.
class InputIndex {
public:
    explicit InputIndex(const std::vector<InputEntry>& entries) : entries_(entries), groupOf_(entries.size()) {
        size_t units = 0;
        for (const InputEntry& entry : entries) {
            units += entry.match.size();
        }
        // Keys share their prefixes, so the edges are well below the units; growth covers the rare list where
        // they are not.
        trie_.Reserve(units / 2);
        std::vector<uint32_t> nodeGroup;
        uint32_t groups = 0;
        for (size_t pos = 0; pos < entries.size(); ++pos) {
            const std::u16string_view key = entries[pos].match;
            const uint32_t node = trie_.Insert(key.begin(), key.end());
            if (nodeGroup.size() <= node) {
                nodeGroup.resize(trie_.NodeCount(), kNoGroup);
            }
            if (nodeGroup[node] == kNoGroup) {
                nodeGroup[node] = groups++;
            }
            groupOf_[pos] = nodeGroup[node];
        }
        nodeGroup.resize(trie_.NodeCount(), kNoGroup);
        nodeGroup_ = std::move(nodeGroup);
        // Members of each group, ascending, in one flat array.
        memberStart_.assign(groups + 1, 0);
        for (const uint32_t group : groupOf_) {
            ++memberStart_[group + 1];
        }
        for (size_t g = 0; g < groups; ++g) {
            memberStart_[g + 1] += memberStart_[g];
        }
        members_.resize(entries.size());
        std::vector<uint32_t> next(memberStart_.begin(), memberStart_.end() - 1);
        for (size_t pos = 0; pos < entries.size(); ++pos) {
            members_[next[groupOf_[pos]]++] = static_cast<uint32_t>(pos);
        }
        seenBy_.assign(groups, UINT32_MAX);
    }

    // The groups whose key occurs in entry `pos`'s key before its last unit (an occurrence ending at the end is a
    // suffix, where the longer match wins). Each group once, in the order first met.
    const std::vector<uint32_t>& InnerGroups(size_t pos) {
        found_.clear();
        const std::u16string_view key = entries_[pos].match;
        const size_t scanned = key.empty() ? 0 : key.size() - 1;
        for (size_t start = 0; start < scanned; ++start) {
            uint32_t node = KeyTrie::kRoot;
            for (size_t at = start; at < scanned; ++at) {
                node = trie_.Child(node, key[at]);
                if (node == KeyTrie::kNone) {
                    break;
                }
                const uint32_t group = nodeGroup_[node];
                if (group != kNoGroup && seenBy_[group] != pos) {
                    seenBy_[group] = static_cast<uint32_t>(pos);
                    found_.push_back(group);
                }
            }
        }
        return found_;
    }

    [[nodiscard]] uint32_t GroupOf(size_t pos) const { return groupOf_[pos]; }
    [[nodiscard]] std::span<const uint32_t> Members(uint32_t group) const {
        return std::span(members_).subspan(memberStart_[group], memberStart_[group + 1] - memberStart_[group]);
    }
    [[nodiscard]] size_t GroupCount() const { return seenBy_.size(); }

private:
    const std::vector<InputEntry>& entries_;
    KeyTrie trie_;
    std::vector<uint32_t> nodeGroup_;
    std::vector<uint32_t> groupOf_;
    std::vector<uint32_t> memberStart_;
    std::vector<uint32_t> members_;  // entry positions, ascending within each group
    std::vector<uint32_t> seenBy_;
    std::vector<uint32_t> found_;
};

struct PairHit {
    uint32_t r;  // entry positions; list order is entry order
    uint32_t s;
    bool sameInput;
};

void AppendListConflicts(const std::vector<InputEntry>& entries, bool hangulList, std::vector<RuleConflict>& out) {
    InputIndex index(entries);
    std::vector<PairHit> hits;
    for (size_t s = 0; s < entries.size(); ++s) {
        for (const uint32_t r : index.Members(index.GroupOf(s))) {
            if (r >= s) {
                break;
            }
            hits.push_back({r, static_cast<uint32_t>(s), true});
        }
        for (const uint32_t group : index.InnerGroups(s)) {
            for (const uint32_t r : index.Members(group)) {
                hits.push_back({r, static_cast<uint32_t>(s), false});
            }
        }
    }
    // Each ordered pair is found at most once, so sorting by (r, s) gives the order of a walk over all pairs
    // with r outer and s inner.
    std::sort(hits.begin(), hits.end(),
              [](const PairHit& a, const PairHit& b) { return a.r != b.r ? a.r < b.r : a.s < b.s; });
    for (const PairHit& hit : hits) {
        const InputEntry& r = entries[hit.r];
        const InputEntry& s = entries[hit.s];
        RuleConflict conflict;
        conflict.first = r.index;
        conflict.second = s.index;
        conflict.sameInput = hit.sameInput;
        if (hit.sameInput) {
            conflict.caseOnly = r.compare != s.compare;
        } else {
            conflict.caseOnly = s.compare.substr(0, s.compare.size() - 1).find(r.compare) == std::u16string_view::npos;
        }
        conflict.hangulList = hangulList;
        conflict.firstForm = r.form;
        conflict.secondForm = s.form;
        out.push_back(std::move(conflict));
    }
}

void MarkList(const std::vector<InputEntry>& entries, uint8_t bit, std::vector<uint8_t>& mask) {
    InputIndex index(entries);
    std::vector<bool> groupMarked(index.GroupCount(), false);
    auto markGroup = [&](uint32_t group) {
        if (!groupMarked[group]) {
            groupMarked[group] = true;
            for (const uint32_t pos : index.Members(group)) {
                mask[entries[pos].index] |= bit;
            }
        }
    };
    for (size_t s = 0; s < entries.size(); ++s) {
        const uint32_t own = index.GroupOf(s);
        if (index.Members(own).size() > 1) {
            markGroup(own);
        }
        const std::vector<uint32_t>& inner = index.InnerGroups(s);
        if (!inner.empty()) {
            mask[entries[s].index] |= bit;
        }
        for (const uint32_t group : inner) {
            markGroup(group);
        }
    }
}

uint64_t Pairs(uint64_t n) {
    return n * (n - 1) / 2;
}

// Same-input and inner pairs of one list, plus those whose two snippets also both have an entry in `alsoIn`.
struct PairCounts {
    uint64_t same = 0;
    uint64_t inner = 0;
    uint64_t sameAlso = 0;
    uint64_t innerAlso = 0;
};

PairCounts CountPairs(const std::vector<InputEntry>& entries, const std::vector<bool>& alsoIn) {
    InputIndex index(entries);
    std::vector<uint64_t> alsoMembers(index.GroupCount(), 0);
    for (size_t pos = 0; pos < entries.size(); ++pos) {
        alsoMembers[index.GroupOf(pos)] += alsoIn[entries[pos].index];
    }
    PairCounts counts;
    for (uint32_t group = 0; group < index.GroupCount(); ++group) {
        counts.same += Pairs(index.Members(group).size());
        counts.sameAlso += alsoMembers[group] > 1 ? Pairs(alsoMembers[group]) : 0;
    }
    for (size_t s = 0; s < entries.size(); ++s) {
        for (const uint32_t group : index.InnerGroups(s)) {
            counts.inner += index.Members(group).size();
            if (alsoIn[entries[s].index]) {
                counts.innerAlso += alsoMembers[group];
            }
        }
    }
    return counts;
}

std::u16string Label(const Snippet& snippet, std::u16string_view form) {
    std::u16string label = u"'" + snippet.abbreviation + u"'";
    if (form != snippet.abbreviation) {
        label += u"(한/영 대응 '" + std::u16string(form) + u"')";
    }
    return label;
}

// A conflict list from another list than `list` must not read past it.
const Snippet& SnippetAt(std::span<const Snippet> list, size_t index) {
    static const Snippet kMissing;
    return index < list.size() ? list[index] : kMissing;
}

std::u16string ConflictLine(std::span<const Snippet> list, const RuleConflict& conflict) {
    const Snippet& first = SnippetAt(list, conflict.first);
    const Snippet& second = SnippetAt(list, conflict.second);
    if (conflict.sameInput && first.abbreviation == second.abbreviation && conflict.firstForm == first.abbreviation) {
        return u"• 같은 약어 '" + first.abbreviation + u"'가 이미 등록되어 있음\n";
    }
    const std::u16string a = Label(first, conflict.firstForm);
    const std::u16string b = Label(second, conflict.secondForm);
    if (conflict.sameInput) {
        return u"• " + a + u"와 " + b +
               (conflict.caseOnly ? u": 대소문자 무시 설정에서는 같은 입력이라 어느 본문을 넣을지 정할 수 없음\n"
                                  : u": 같은 입력이라 어느 본문을 넣을지 정할 수 없음\n");
    }
    return u"• " + a + u"와 " + b + u": " + b + u"를 치는 도중 " + a + u"가 먼저 대치되어 " + b + u"를 쓸 수 없음" +
           (conflict.caseOnly ? u"(대소문자 무시 설정에서)" : u"") + u"\n";
}

}  // namespace

std::vector<RuleConflict> FindConflicts(std::span<const Snippet> list, bool ignoreCase) {
    const std::vector<AbbrevForms> forms = FormsOf(list);
    std::vector<RuleConflict> conflicts;
    const InputList english = MakeInputList(forms, false, ignoreCase);
    const InputList korean = MakeInputList(forms, true, ignoreCase);
    AppendListConflicts(english.entries, false, conflicts);
    AppendListConflicts(korean.entries, true, conflicts);
    return conflicts;
}

std::vector<RuleConflict> ListConflicts(std::span<const Snippet> list, bool ignoreCase) {
    struct PairKey {
        size_t first;
        size_t second;
        bool sameInput;
        bool operator==(const PairKey&) const = default;
    };
    struct PairHash {
        size_t operator()(const PairKey& k) const {
            return std::hash<uint64_t>()((static_cast<uint64_t>(k.first) << 33) ^
                                         (static_cast<uint64_t>(k.second) << 1) ^ (k.sameInput ? 1 : 0));
        }
    };
    std::unordered_set<PairKey, PairHash> kept;
    std::vector<RuleConflict> unique;
    for (RuleConflict& conflict : FindConflicts(list, ignoreCase)) {
        const PairKey key{conflict.first, conflict.second, conflict.sameInput};
        if (kept.contains(key) ||
            (conflict.sameInput && kept.contains(PairKey{conflict.second, conflict.first, true}))) {
            continue;
        }
        kept.insert(key);
        unique.push_back(std::move(conflict));
    }
    return unique;
}

uint64_t CountListedConflicts(std::span<const Snippet> list, bool ignoreCase) {
    // A pair is listed once even when it collides in both lists. Every snippet with an English entry has its key
    // letters as its Korean key, so a pair that collides in the Korean list and has English entries on both
    // sides collides the same way in the English list (lowering keeps equal keys equal and an inner key inner):
    // those are exactly the repeats.
    const std::vector<AbbrevForms> forms = FormsOf(list);
    const InputList english = MakeInputList(forms, false, ignoreCase);
    const InputList korean = MakeInputList(forms, true, ignoreCase);
    std::vector<bool> inEnglish(list.size(), false);
    for (const InputEntry& entry : english.entries) {
        inEnglish[entry.index] = true;
    }
    const PairCounts e = CountPairs(english.entries, inEnglish);
    const PairCounts k = CountPairs(korean.entries, inEnglish);
    return e.same + e.inner + k.same + k.inner - k.sameAlso - k.innerAlso;
}

std::vector<uint8_t> ConflictMaskOfForms(std::span<const AbbrevForms> forms, bool ignoreCase) {
    std::vector<uint8_t> mask(forms.size(), 0);
    const InputList english = MakeInputList(forms, false, ignoreCase);
    const InputList korean = MakeInputList(forms, true, ignoreCase);
    MarkList(english.entries, 1, mask);
    MarkList(korean.entries, 2, mask);
    return mask;
}

std::vector<uint8_t> ConflictMask(std::span<const Snippet> list, bool ignoreCase) {
    return ConflictMaskOfForms(FormsOf(list), ignoreCase);
}

std::u16string ConflictReport(std::span<const Snippet> list, std::span<const RuleConflict> conflicts) {
    constexpr size_t kMaxLines = 10;
    std::u16string report;
    for (size_t i = 0; i < conflicts.size() && i < kMaxLines; ++i) {
        report += ConflictLine(list, conflicts[i]);
    }
    if (conflicts.size() > kMaxLines) {
        report += u"… 외 " + base::DecimalText(conflicts.size() - kMaxLines) + u"건\n";
    }
    return report;
}

}  // namespace prm::expander
