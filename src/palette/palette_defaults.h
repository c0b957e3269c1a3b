#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "palette/palette_model.h"

namespace prm::palette {

// The fixed categories in their fixed order; a fixed category's index in the palette is its place here.
inline constexpr std::array<std::u16string_view, kFixedCategoryCount> kFixedCategoryIds = {
    u"symbol", u"symbol2", u"math", u"paren", u"order", u"personal", u"user1", u"user2"};

// Prefix of the id of a category kept from an earlier data version.
inline constexpr std::u16string_view kLegacyIdPrefix = u"legacy-";

[[nodiscard]] bool IsFixedCategoryId(std::u16string_view id);

// The fixed category with this id in its default state; any other id gives an unnamed, empty grid category.
[[nodiscard]] PaletteCategory MakeDefaultCategory(std::u16string_view id);

// The eight fixed categories in their default state.
[[nodiscard]] PaletteData MakeDefaultPalette();

// The previous version's default palette (names only, no ids), used to recognise categories that the user never
// changed when converting that version's data.
[[nodiscard]] const std::vector<PaletteCategory>& PreviousDefaultCategories();

// The previous version's symbol list with spaces around some arrows (53 pieces). A cell that still equals its piece
// was never edited, so the one-time trimming may change it.
[[nodiscard]] const std::vector<PaletteItem>& SpacePaddedSymbolList();

}  // namespace prm::palette
