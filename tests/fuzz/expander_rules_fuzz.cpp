#include <cstddef>
#include <cstdint>
#include <string>

#include "../expander/literal_oracle.h"
#include "expander/hangul.h"
#include "expander/typing_history.h"

// Any text as a snippet list and a typed history: the indexed conflict search and matcher must agree with the
// literal algorithms, and the Hangul mapping must not fail on any input. Layout: one option byte, then UTF-16
// units; U+000A separates abbreviations, the last part is typed (its units low byte as the key letters).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace prm::expander;
    if (size < 1) {
        return 0;
    }
    const uint8_t options = data[0];
    std::u16string text;
    for (size_t i = 1; i + 1 < size; i += 2) {
        text.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
    }
    std::vector<Snippet> list;
    size_t start = 0;
    for (size_t end = text.find(u'\n'); end != std::u16string::npos; end = text.find(u'\n', start)) {
        list.emplace_back(text.substr(start, end - start), u"body", u"", (list.size() + options) % 3 == 0);
        start = end + 1;
    }
    const std::u16string typed = text.substr(start);

    std::u16string keys;
    (void)HangulToKeys(typed, keys);
    (void)KeysToHangul(typed);

    const bool ignoreCase = options & 1;
    if (FindConflicts(list, ignoreCase) != literal::FindConflicts(list, ignoreCase) ||
        ConflictMask(list, ignoreCase) != literal::ConflictMask(list, ignoreCase)) {
        __builtin_trap();
    }
    const auto set = BuildRuleSet(list, {.textMatch = (options & 2) != 0, .ignoreCase = ignoreCase});
    TypingHistory history;
    for (const char16_t unit : typed) {
        const char16_t key = (options & 4) ? static_cast<char16_t>(unit & 0xFF) : unit;
        history.Append(std::u16string_view(&unit, 1), std::u16string_view(&key, 1));
        if (MatchRules(*set, history.typedText(), history.typedKeys()) !=
            literal::MatchRules(*set, history.typedText(), history.typedKeys())) {
            __builtin_trap();
        }
    }
    return 0;
}
