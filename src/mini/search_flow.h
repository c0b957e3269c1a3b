#pragma once

#include <string>
#include <string_view>

#include "mini/search_platform.h"

namespace prm::mini {

// The ways of reading the selection, each answering 1 (text read), 0 (nothing to search: nothing selected, a
// password field, or a notice already shown) or -1 (the method does not apply here).
class SelectionReaders {
public:
    virtual ~SelectionReaders() = default;
    [[nodiscard]] virtual int ReadFromControl(const SearchTarget& target, std::u16string& text) = 0;
    // The foreground window's class is "ConsoleWindowClass" (without case).
    [[nodiscard]] virtual bool IsConsoleWindow(const SearchTarget& target) = 0;
    [[nodiscard]] virtual int ReadFromConsole(const SearchTarget& target, std::u16string& text) = 0;
    [[nodiscard]] virtual int ReadFromFocusedElement(const SearchTarget& target, std::u16string& text) = 0;
    [[nodiscard]] virtual int CopyViaClipboard(const SearchTarget& target, std::u16string& text) = 0;
    // Hands the address to the shell.
    virtual void OpenAddress(const std::u16string& address) = 0;
};

// Reads the selection by the first method that applies and searches it when it is not blank. Every copy of the
// text is wiped. True when an address was handed on.
bool RunSearch(SelectionReaders& readers, const SearchTarget& target, std::u16string_view host);

}  // namespace prm::mini
