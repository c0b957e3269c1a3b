#pragma once

// The previous version's files, written the way it wrote them, for the tests of reading and importing them.

#include <cstdint>
#include <span>
#include <vector>

#include "palette/palette_model.h"

namespace prm::test {

// A "PRMD" data file: magic, version 1, KIND, the blob's length, then BLOB (what the data protection sealed).
std::vector<uint8_t> LegacyFile(uint16_t kind, std::span<const uint8_t> blob);

// A previous-format ("PAL1") palette payload: per category its name, view flag and cells; a blank cell has no text.
std::vector<uint8_t> PreviousPalettePayload(const std::vector<palette::PaletteCategory>& categories);

}  // namespace prm::test
