#pragma once

#include <vector>

#include "palette/palette_model.h"

namespace prm::palette {

// Puts the eight fixed categories first, in their fixed order (a missing one from the defaults, a duplicate dropped),
// then every other category, archived; an archived category without an id gets "legacy-" + its name.
void NormalizePalette(PaletteData& palette);

// Turns the previous version's categories into the current palette: known names fill their fixed category, untouched
// previous defaults are dropped, anything else with content is kept as an archived category.
[[nodiscard]] PaletteData ConvertPreviousPalette(const std::vector<PaletteCategory>& previous);

// The one-time migration of the "symbol" cells: a cell that still equals the previous version's space-padded symbol
// at its position loses its surrounding spaces. Returns whether any cell changed.
bool TrimSymbolSpaces(std::vector<PaletteItem>& items);

}  // namespace prm::palette
