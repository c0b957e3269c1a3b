#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "expander/snippet.h"

namespace prm::expander {

// Reading limits of the snippets payload. They are wider than what validation lets the manager save, so payloads
// of earlier or later editors stay readable; the writer refuses anything beyond them, so a saved list always
// reads back.
inline constexpr uint32_t kMaxSnippetCount = 100000;
inline constexpr uint32_t kMaxAbbreviationUnits = 1024;
inline constexpr uint32_t kMaxBodyUnits = 0x400000;
inline constexpr uint32_t kMaxDescriptionUnits = 4096;

// Reads a current ("SNP2") payload or a previous ("SNP1") one (abbreviation and body only: empty descriptions,
// mapping off). On any fault (short input, unknown magic, a count or string above its limit, a flag byte other
// than 0 or 1, trailing bytes) returns false and leaves `list` unchanged.
[[nodiscard]] bool ParseSnippets(std::span<const uint8_t> bytes, std::vector<Snippet>& list);

// Writes the "SNP2" payload of `list` in list order (snippets with an empty abbreviation included) into `bytes`,
// replacing its contents. Returns false, leaving `bytes` unchanged, when the list holds more snippets, or a longer
// abbreviation, body or description, than the reader accepts. The buffer is reserved at its exact size first, so
// growth leaves no partial copy of the bodies behind; the caller wipes `bytes` (WipeBytes) once it has sealed them.
[[nodiscard]] bool SerializeSnippets(std::span<const Snippet> list, std::vector<uint8_t>& bytes);

}  // namespace prm::expander
