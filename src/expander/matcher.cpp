#include "expander/matcher.h"

#include <algorithm>

#include "base/text_units.h"

namespace prm::expander {

namespace {

struct TrieHit {
    size_t length = 0;
    uint32_t rule = 0;  // rule position + 1; 0 for no hit
};

// Walks the reversed keys backwards from the end of `typed`; the last node with a rule is the longest key.
TrieHit LongestSuffix(const KeyTrie& trie,
                      const std::vector<uint32_t>& ruleAt,
                      std::u16string_view typed,
                      size_t limit,
                      bool fold) {
    TrieHit hit;
    uint32_t node = KeyTrie::kRoot;
    for (size_t depth = 1; depth <= limit; ++depth) {
        const char16_t unit = typed[typed.size() - depth];
        node = trie.Child(node, fold ? base::AsciiLower(unit) : unit);
        if (node == KeyTrie::kNone) {
            break;
        }
        if (ruleAt[node] != 0) {
            hit = {depth, ruleAt[node]};
        }
    }
    return hit;
}

}  // namespace

MatchResult MatchRules(const RuleSet& rules, std::u16string_view typedText, std::u16string_view typedKeys) {
    if (rules.locked) {
        return {};
    }
    const RuleIndex& index = rules.index;
    const size_t textLimit = typedText.size();
    const TrieHit text = LongestSuffix(index.textTrie, index.textRuleAt, typedText, textLimit, false);
    const TrieHit english =
        LongestSuffix(index.englishTrie, index.englishRuleAt, typedText, textLimit, rules.ignoreCase);
    const TrieHit hangul =
        LongestSuffix(index.hangulTrie, index.hangulRuleAt, typedKeys, std::min(textLimit, typedKeys.size()), false);
    MatchResult result;
    result.length = std::max({text.length, english.length, hangul.length});
    if (result.length == 0) {
        return result;
    }
    auto snippetOf = [&](uint32_t rule) { return static_cast<int64_t>(rules.rules[rule - 1].snippetIndex); };
    if (english.length == result.length) {
        result.englishIndex = snippetOf(english.rule);
    }
    // A text hit counts as a Korean-mode hit; the earlier of the two rules fills the Korean index.
    uint32_t hangulRule = 0;
    if (text.length == result.length) {
        result.textHit = true;
        hangulRule = text.rule;
    }
    if (hangul.length == result.length && (hangulRule == 0 || hangul.rule < hangulRule)) {
        hangulRule = hangul.rule;
    }
    if (hangulRule != 0) {
        result.hangulIndex = snippetOf(hangulRule);
    }
    return result;
}

}  // namespace prm::expander
