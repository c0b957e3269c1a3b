#pragma once

#include <windows.h>

#include <string_view>

namespace prm::ui {

// Puts `text` on the clipboard as CF_UNICODETEXT. Another program may hold the clipboard open for a moment, so
// opening is tried 10 times, 20 ms apart. False when it could not be opened or any step failed; the text is then
// not on the clipboard and no copy of it is left in memory.
[[nodiscard]] bool CopyTextToClipboard(HWND owner, std::u16string_view text);

}  // namespace prm::ui
