#pragma once

#include <string_view>

namespace prm::expander {

// Window classes that decide the replacement strategy. Names compare without regard to ASCII case unless noted.

// "Edit", or a class containing "richedit" or ".edit." (framework-generated edit classes).
[[nodiscard]] bool IsEditLike(std::u16string_view className);
[[nodiscard]] bool IsRichEdit(std::u16string_view className);
[[nodiscard]] bool IsTerminal(std::u16string_view className);
[[nodiscard]] bool IsScintilla(std::u16string_view className);
// The top-level class is exactly "XLMAIN" and the focus is the grid or a cell editor.
[[nodiscard]] bool IsExcelCell(std::u16string_view topLevelClass, std::u16string_view focusClass);
[[nodiscard]] bool IsChromeClass(std::u16string_view className);
[[nodiscard]] bool IsBrowser(std::u16string_view className);

}  // namespace prm::expander
