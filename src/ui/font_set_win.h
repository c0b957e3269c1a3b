#pragma once

#include <windows.h>

#include <array>

#include "base/handle_win.h"

namespace prm::ui {

enum class FontRole { kText = 0, kSmallText = 1, kBoldText = 2, kSymbol = 3, kLargeSymbol = 4 };

// The five fonts of a window, made for one DPI. A window keeps one and rebuilds it when its DPI changes.
class FontSet {
public:
    // Deletes the fonts held, then makes the five for `dpi`. False when any could not be made (those get the
    // stock GUI font from Get).
    bool Build(UINT dpi);
    [[nodiscard]] HFONT Get(FontRole role) const;
    [[nodiscard]] UINT dpi() const { return dpi_; }

private:
    std::array<base::UniqueGdiObject, 5> fonts_;
    UINT dpi_ = 0;
};

}  // namespace prm::ui
