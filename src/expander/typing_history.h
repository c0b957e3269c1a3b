#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace prm::expander {

// What was typed into the current field, owned by the monitor thread. `typedText` holds the characters as the
// layout produced them (CapsLock applied), `typedKeys` position by position the same keys with CapsLock treated as
// off (what decides the jamo in Korean mode). Both are kept within 128 code units and wiped whenever cleared.
// Storage is reserved once, so appending and dropping never reallocate and leave no unwiped copy behind.
class TypingHistory {
public:
    static constexpr size_t kCapacity = 128;

    TypingHistory();
    TypingHistory(const TypingHistory&) = delete;
    TypingHistory& operator=(const TypingHistory&) = delete;
    ~TypingHistory();

    [[nodiscard]] std::u16string_view typedText() const { return typedText_; }
    [[nodiscard]] std::u16string_view typedKeys() const { return typedKeys_; }
    // The length of typedText at the last input-mode key; 0 when unset.
    [[nodiscard]] size_t modeSwitchMark() const { return modeSwitchMark_; }
    [[nodiscard]] size_t Length() const { return typedText_.size(); }

    // Appends one key's characters. `keys` is used for typedKeys only when it has the same length as `text`
    // (the CapsLock-free translation may differ, as with a dead key); otherwise both get `text`. Beyond 128 units
    // the oldest are dropped from both, and the mode-switch mark moves down with them (to 0 if they held it).
    void Append(std::u16string_view text, std::u16string_view keys);

    // An input-mode key: an abbreviation typed partly in each mode is still matched on its key letters, but the
    // request must know that the mode changed inside it.
    void MarkModeSwitch() { modeSwitchMark_ = typedText_.size(); }

    // Removes the last character from both strings (a surrogate pair as one) and lowers the mark to the new
    // length.
    void Backspace();

    // Overwrites both strings with zeros, empties them and resets the mark.
    void Clear();

private:
    std::u16string typedText_;
    std::u16string typedKeys_;
    size_t modeSwitchMark_ = 0;
};

}  // namespace prm::expander
