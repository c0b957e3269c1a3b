#include "palette/palette_store.h"

namespace prm::palette {

PaletteState& CurrentPalette() {
    static PaletteState state;
    return state;
}

}  // namespace prm::palette
