#include "expander/typing_history.h"

#include <algorithm>

#include "base/secure_wipe.h"
#include "base/text_units.h"

namespace prm::expander {

TypingHistory::TypingHistory() {
    // Room for a full history plus a whole appended run: no append ever reallocates.
    typedText_.reserve(2 * kCapacity);
    typedKeys_.reserve(2 * kCapacity);
}

TypingHistory::~TypingHistory() {
    Clear();
}

void TypingHistory::Append(std::u16string_view text, std::u16string_view keys) {
    if (keys.size() != text.size()) {
        keys = text;
    }
    // Only the newest units of an overlong run can survive the trim below.
    if (text.size() > kCapacity) {
        text.remove_prefix(text.size() - kCapacity);
        keys.remove_prefix(keys.size() - kCapacity);
    }
    typedText_.append(text);
    typedKeys_.append(keys);
    if (typedText_.size() > kCapacity) {
        const size_t dropped = typedText_.size() - kCapacity;
        typedText_.erase(0, dropped);
        typedKeys_.erase(0, dropped);
        modeSwitchMark_ = modeSwitchMark_ > dropped ? modeSwitchMark_ - dropped : 0;
    }
}

void TypingHistory::Backspace() {
    if (typedText_.empty()) {
        return;
    }
    const size_t n = typedText_.size();
    const size_t remove = base::LastCharacterUnits(typedText_);
    typedText_.resize(n - remove);
    typedKeys_.resize(std::min(typedKeys_.size(), n - remove));
    modeSwitchMark_ = std::min(modeSwitchMark_, typedText_.size());
}

void TypingHistory::Clear() {
    // WipeString wipes the whole reserved capacity but keeps it, so the reservation survives a clear.
    base::WipeString(typedText_);
    base::WipeString(typedKeys_);
    modeSwitchMark_ = 0;
}

}  // namespace prm::expander
