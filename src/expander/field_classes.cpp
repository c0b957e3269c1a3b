#include "expander/field_classes.h"

#include <algorithm>

#include "base/text_units.h"

namespace prm::expander {

namespace {

bool Equals(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() && base::AsciiEqualsIgnoreCase(a, b, a.size());
}

bool Contains(std::u16string_view text, std::u16string_view part) {
    if (part.size() > text.size()) {
        return false;
    }
    for (size_t i = 0; i + part.size() <= text.size(); ++i) {
        if (base::AsciiEqualsIgnoreCase(text.substr(i), part, part.size())) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool IsEditLike(std::u16string_view className) {
    return Equals(className, u"Edit") || Contains(className, u"richedit") || Contains(className, u".edit.");
}

bool IsRichEdit(std::u16string_view className) {
    return Contains(className, u"richedit");
}

bool IsTerminal(std::u16string_view className) {
    constexpr std::u16string_view kTerminals[] = {
        u"ConsoleWindowClass", u"CASCADIA_HOSTING_WINDOW_CLASS", u"PseudoConsoleWindow", u"mintty", u"PuTTY",
        u"VirtualConsoleClass"};
    return std::any_of(std::begin(kTerminals), std::end(kTerminals),
                       [&](std::u16string_view name) { return Equals(className, name); });
}

bool IsScintilla(std::u16string_view className) {
    return Equals(className, u"Scintilla");
}

bool IsExcelCell(std::u16string_view topLevelClass, std::u16string_view focusClass) {
    return topLevelClass == u"XLMAIN" &&
           (Equals(focusClass, u"EXCEL7") || Equals(focusClass, u"EXCEL6") || Equals(focusClass, u"EXCEL<"));
}

bool IsChromeClass(std::u16string_view className) {
    return className.starts_with(u"Chrome_");
}

bool IsBrowser(std::u16string_view className) {
    return IsChromeClass(className) || Equals(className, u"MozillaWindowClass");
}

}  // namespace prm::expander
