#include "snippets/editor_logic.h"

#include <algorithm>

namespace prm::snippets {

bool EditorIsDirty(bool multiSelect, bool editing, const EditorValues& fields, const EditorValues& loaded) {
    if (multiSelect) {
        return false;
    }
    if (editing) {
        return fields.abbreviation != loaded.abbreviation || fields.body != loaded.body ||
               fields.description != loaded.description || fields.koreanMapping != loaded.koreanMapping;
    }
    return !fields.abbreviation.empty() || !fields.description.empty() || !fields.body.empty();
}

std::optional<bool> AutoMappingCheck(bool newEntry,
                                     bool loadingEditor,
                                     bool multiSelect,
                                     bool mappingTouched,
                                     std::u16string_view abbreviation) {
    if (!newEntry || loadingEditor || multiSelect || mappingTouched) {
        return std::nullopt;
    }
    return !abbreviation.empty() && (abbreviation.front() == u'@' || abbreviation.front() == u'#');
}

std::vector<uint64_t> NumberEntries(size_t count) {
    std::vector<uint64_t> ids(count);
    for (size_t i = 0; i < count; ++i) {
        ids[i] = i + 1;
    }
    return ids;
}

std::optional<size_t> IndexOfId(const std::vector<uint64_t>& ids, uint64_t id) {
    const auto found = std::find(ids.begin(), ids.end(), id);
    if (found == ids.end()) {
        return std::nullopt;
    }
    return static_cast<size_t>(found - ids.begin());
}

EntryList WithoutRows(std::span<const expander::Snippet> list,
                      std::span<const uint64_t> ids,
                      std::span<const int> sortedRows) {
    EntryList kept;
    kept.list.reserve(list.size());
    kept.ids.reserve(list.size());
    size_t next = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        while (next < sortedRows.size() && sortedRows[next] < static_cast<int>(i)) {
            ++next;
        }
        if (next < sortedRows.size() && sortedRows[next] == static_cast<int>(i)) {
            continue;
        }
        kept.list.push_back(list[i]);
        kept.ids.push_back(ids[i]);
    }
    return kept;
}

EndSessionAnswer DecideEndSession(bool critical, bool dirty) {
    return critical || !dirty ? EndSessionAnswer::kAllow : EndSessionAnswer::kBlock;
}

}  // namespace prm::snippets
