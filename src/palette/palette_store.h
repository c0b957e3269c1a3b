#pragma once

#include "palette/palette_model.h"

namespace prm::palette {

// The process's palette with its two flags. `loaded`: read or defaulted in this run; cleared by whatever replaces
// the data files, so the next opening reads them again. `readOnly`: the damaged-file choice keeps the defaults on
// screen without ever writing them over the kept file. Main thread only.
struct PaletteState {
    PaletteData data;
    bool loaded = false;
    bool readOnly = false;
};

PaletteState& CurrentPalette();

}  // namespace prm::palette
