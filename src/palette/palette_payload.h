#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "palette/palette_model.h"

namespace prm::palette {

// Reading limits of the palette payload. The writer refuses anything beyond them, so a saved palette always
// reads back.
inline constexpr uint32_t kMaxCategories = 64;
inline constexpr uint32_t kMaxIdUnits = 128;
inline constexpr uint32_t kMaxNameUnits = 256;
inline constexpr uint32_t kMaxItemsPerCategory = 100000;
inline constexpr uint32_t kMaxItemTextUnits = 0x400000;

// Reads a current ("PAL2") payload, normalised, or a previous ("PAL1") one, converted. On any fault (short input,
// unknown magic, a count or string above its limit, trailing bytes) returns false and leaves `palette` unchanged.
[[nodiscard]] bool ParsePalette(std::span<const uint8_t> bytes, PaletteData& palette);

// Writes the current payload into `bytes` (replacing its contents). Returns false, leaving `bytes` unchanged, when
// the palette holds more categories or items, or a longer id, name or item text, than the reader accepts.
// The buffer is reserved at its exact size first, so no partial copy of the contents is left behind by growth;
// the caller wipes `bytes` once it has sealed them.
[[nodiscard]] bool SerializePalette(const PaletteData& palette, std::vector<uint8_t>& bytes);

// Reads a previous ("PAL1") payload without converting it: categories with a name, a view flag and cells, no id.
// Used by the import of the previous version's data, which then calls ConvertPreviousPalette. On failure returns
// false and leaves `categories` unchanged.
[[nodiscard]] bool ParsePreviousPalette(std::span<const uint8_t> bytes, std::vector<PaletteCategory>& categories);

}  // namespace prm::palette
