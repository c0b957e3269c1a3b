#include "mini/search_flow.h"

#include "base/secure_wipe.h"
#include "mini/search_rules.h"

namespace prm::mini {

namespace {

int ReadSelection(SelectionReaders& readers, const SearchTarget& target, std::u16string& text) {
    int result = readers.ReadFromControl(target, text);
    if (result == -1) {
        base::WipeString(text);
        result = readers.IsConsoleWindow(target) ? readers.ReadFromConsole(target, text)
                                                 : readers.ReadFromFocusedElement(target, text);
    }
    if (result == -1) {
        base::WipeString(text);
        result = readers.CopyViaClipboard(target, text);
    }
    return result;
}

}  // namespace

bool RunSearch(SelectionReaders& readers, const SearchTarget& target, std::u16string_view host) {
    std::u16string text;
    const int result = ReadSelection(readers, target, text);
    std::u16string trimmed(TrimSelection(text));
    base::WipeString(text);
    bool searched = false;
    if (result > 0 && !trimmed.empty()) {
        std::u16string address = BuildSearchAddress(host, trimmed);
        readers.OpenAddress(address);
        base::WipeString(address);
        searched = true;
    }
    base::WipeString(trimmed);
    return searched;
}

}  // namespace prm::mini
