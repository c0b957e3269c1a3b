#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "expander/snippet.h"

namespace prm::snippets {

// The editor's fields, or the values of the entry when it was loaded, in the form of a snippet (so both are wiped
// like one).
using EditorValues = expander::Snippet;

// Whether leaving the editor now would lose something the user typed. An entry being edited counts as changed by
// any field or the mapping box; a new entry only by text (the box alone is no work to lose).
[[nodiscard]] bool EditorIsDirty(bool multiSelect,
                                 bool editing,
                                 const EditorValues& fields,
                                 const EditorValues& loaded);

// The mapping box for a new abbreviation as typed so far: checked exactly when it begins with "@" or "#", which
// users type in either input mode. No value when the box is not the program's to set (an entry being edited, the
// program filling the fields, a multi-selection, or a box the user already clicked).
[[nodiscard]] std::optional<bool> AutoMappingCheck(bool newEntry,
                                                   bool loadingEditor,
                                                   bool multiSelect,
                                                   bool mappingTouched,
                                                   std::u16string_view abbreviation);

// Ids 1, 2, 3 … for a list as it is opened; the next new entry takes count + 1.
[[nodiscard]] std::vector<uint64_t> NumberEntries(size_t count);

// The index of the entry with `id`, if it is still there.
[[nodiscard]] std::optional<size_t> IndexOfId(const std::vector<uint64_t>& ids, uint64_t id);

// The list and its ids without the given rows (ascending), as a delete commits them.
struct EntryList {
    std::vector<expander::Snippet> list;
    std::vector<uint64_t> ids;
};
[[nodiscard]] EntryList WithoutRows(std::span<const expander::Snippet> list,
                                    std::span<const uint64_t> ids,
                                    std::span<const int> sortedRows);

// WM_QUERYENDSESSION: a critical end is never refused, and nothing unsaved means nothing to protect.
enum class EndSessionAnswer { kAllow, kBlock };
[[nodiscard]] EndSessionAnswer DecideEndSession(bool critical, bool dirty);

}  // namespace prm::snippets
