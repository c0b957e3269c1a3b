#pragma once

#include <string>
#include <string_view>

namespace prm::palette {

// "U+0041 U+1F600 …": the code points of `text`, at most `maxCount` of them, then " …" when more follow. An unpaired
// surrogate is labelled on its own.
[[nodiscard]] std::u16string CodePointLabel(std::u16string_view text, int maxCount);

// The text shown for an item in cells, lists and menus: blanks-only items become up to four open-box marks so the
// cell is not mistaken for an empty one; line feeds show as a return arrow and carriage returns vanish.
[[nodiscard]] std::u16string ItemDisplayText(std::u16string_view text);

}  // namespace prm::palette
