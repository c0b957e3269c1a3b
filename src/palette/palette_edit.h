#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "palette/palette_store.h"

namespace prm::palette {

// Saves the process's palette and reports a failure to the user itself; false means the change must be taken back.
using PaletteSaver = std::function<bool()>;

enum class EditResult {
    kSaved,       // changed and saved
    kRolledBack,  // the save failed; the palette is exactly as before
    kRefused,     // not allowed; nothing changed
};

// The longest category name; a longer one is cut without splitting a surrogate pair.
inline constexpr size_t kMaxCategoryNameUnits = 40;

// Puts `text` (nullopt: a blank cell) into `cell` of `category`, extending the category with blank cells up to it.
// A text the payload reader would refuse is refused, so a saved palette always reads back.
[[nodiscard]] EditResult SetPaletteCell(PaletteState& state,
                                        size_t category,
                                        size_t cell,
                                        const std::optional<std::u16string>& text,
                                        const PaletteSaver& save);

[[nodiscard]] EditResult ToggleListView(PaletteState& state, size_t category, const PaletteSaver& save);

// Trimmed of white space at both ends, then cut to kMaxCategoryNameUnits.
[[nodiscard]] std::u16string CleanCategoryName(std::u16string_view typed);

// Refused (nothing changes) when the cleaned name is empty and the category holds a present item.
[[nodiscard]] EditResult RenamePaletteCategory(PaletteState& state,
                                               size_t category,
                                               std::u16string_view typed,
                                               const PaletteSaver& save);

// The target takes the source's cells and view, and its name when it has none; the archived source stays.
[[nodiscard]] EditResult ImportArchived(PaletteState& state, size_t target, size_t source, const PaletteSaver& save);

// A palette read from an old or damaged file can hold more categories than the file format (kMaxCategories), and
// then no save can succeed. The way out drops archived categories: those without items first, then from the end;
// the fixed categories always stay. Returns how many went (0 when the palette fits).
[[nodiscard]] size_t ArchivedCategoriesOverLimit(const PaletteData& palette);
size_t DropArchivedOverLimit(PaletteData& palette);

[[nodiscard]] int PresentItemCount(const PaletteCategory& category);

}  // namespace prm::palette
