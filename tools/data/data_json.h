#pragma once

#include <span>
#include <string>
#include <vector>

#include "data/json.h"
#include "expander/snippet.h"
#include "palette/palette_model.h"

// The JSON shapes of the data tool.
//   palette:  {"categories": [{"id", "name", "form": "grid"|"list", "archived", "items": [text or null]}]}
//             (null is a blank cell, "" an item with empty text)
//   snippets: [{"abbreviation", "body", "description", "koreanMapping"}]
namespace prm::tools {

void WritePaletteJson(JsonWriter& writer, const palette::PaletteData& palette);
void WriteSnippetsJson(JsonWriter& writer, std::span<const expander::Snippet> snippets);

// The export document: {"palette": ..., "snippets": [...]}. The caller wipes the text after use.
[[nodiscard]] std::string ExportDocument(const palette::PaletteData& palette,
                                         std::span<const expander::Snippet> snippets);

// Reads the array `snippets` of an object. Each entry needs the strings `abbreviation` and `body`; `description`
// (a string) and `koreanMapping` (true or false) may be left out; other members are ignored. On failure `error`
// names the entry (1-based) and the field.
[[nodiscard]] bool SnippetsFromJson(const JsonValue& document,
                                    std::vector<expander::Snippet>& snippets,
                                    std::u16string& error);

}  // namespace prm::tools
