#include "expander/uia_win.h"

#include <windows.h>

namespace prm::expander {

// The client interfaces are not declared by MinGW's headers. Until they are declared here, the worker behaves as
// where no automation class is registered: nothing is found, nothing can be read, and the engine takes the paths
// for fields it cannot see (blind typing of single-line bodies outside browsers, nothing in browsers).
FieldProbe UiaProbeFocused(uint32_t) {
    return {};
}

bool UiaReadFocusedCaret(uint32_t, size_t, CaretText&) {
    return false;
}

void UiaRelease() {}

}  // namespace prm::expander
