#include "expander/text_match.h"

#include "base/secure_wipe.h"
#include "base/text_units.h"

namespace prm::expander {

FormAtEnd::~FormAtEnd() {
    base::WipeString(tail);
}

FormAtEnd FindFormAtEnd(const RuleSet& ruleSet, std::u16string_view text) {
    FormAtEnd found;
    size_t best = 0;
    const size_t count = ruleSet.englishForms.size();
    for (size_t i = 0; i < count; ++i) {
        const uint8_t held = i < ruleSet.heldMask.size() ? ruleSet.heldMask[i] : 0;
        const std::u16string_view english = ruleSet.englishForms[i];
        if ((held & 1) == 0 && english.size() > 1 && english.size() > best &&
            base::EndsWith(text, english, ruleSet.ignoreCase)) {
            best = english.size();
            found.index = static_cast<int64_t>(i);
        }
        const std::u16string_view korean =
            i < ruleSet.hangulForms.size() ? std::u16string_view(ruleSet.hangulForms[i]) : std::u16string_view();
        if ((held & 2) == 0 && korean.size() > 1 && korean.size() > best && base::EndsWith(text, korean, false)) {
            best = korean.size();
            found.index = static_cast<int64_t>(i);
        }
    }
    if (found.index >= 0) {
        found.tail.assign(text.substr(text.size() - best));
    }
    return found;
}

bool HistoryTooShort(const RuleSet& ruleSet, std::u16string_view typedText, std::u16string_view typedKeys) {
    if (typedText.empty()) {
        return false;
    }
    const size_t length = typedText.size();
    const char16_t last = typedText.back();
    return ruleSet.MaxLenByLastChar(last) > length || ruleSet.MaxLenByLastChar(base::AsciiLower(last)) > length ||
           (!typedKeys.empty() && ruleSet.MaxLenByLastChar(typedKeys.back()) > length);
}

}  // namespace prm::expander
