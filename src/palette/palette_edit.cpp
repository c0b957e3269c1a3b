#include "palette/palette_edit.h"

#include <utility>

#include "base/text_units.h"
#include "palette/palette_payload.h"
#include "palette/palette_text.h"

namespace prm::palette {

namespace {

// Every edit changes one category; keeping a copy of it is the whole roll-back.
EditResult SaveOrRestore(PaletteState& state, size_t category, PaletteCategory previous, const PaletteSaver& save) {
    if (save()) {
        return EditResult::kSaved;
    }
    state.data.categories[category] = std::move(previous);
    return EditResult::kRolledBack;
}

}  // namespace

EditResult SetPaletteCell(PaletteState& state,
                          size_t category,
                          size_t cell,
                          const std::optional<std::u16string>& text,
                          const PaletteSaver& save) {
    if (category >= state.data.categories.size() || cell >= kMaxItemsPerCategory ||
        (text && text->size() > kMaxItemTextUnits)) {
        return EditResult::kRefused;
    }
    PaletteCategory& target = state.data.categories[category];
    PaletteCategory previous = target;
    if (cell >= target.items.size()) {
        target.items.resize(cell + 1);
    }
    target.items[cell] = text ? PaletteItem::Text(*text) : PaletteItem::Blank();
    return SaveOrRestore(state, category, std::move(previous), save);
}

EditResult ToggleListView(PaletteState& state, size_t category, const PaletteSaver& save) {
    if (category >= state.data.categories.size()) {
        return EditResult::kRefused;
    }
    PaletteCategory previous = state.data.categories[category];
    state.data.categories[category].listView = !previous.listView;
    return SaveOrRestore(state, category, std::move(previous), save);
}

std::u16string CleanCategoryName(std::u16string_view typed) {
    return std::u16string(base::CutAtUnitLimit(base::TrimWhiteSpace(typed), kMaxCategoryNameUnits));
}

EditResult RenamePaletteCategory(PaletteState& state,
                                 size_t category,
                                 std::u16string_view typed,
                                 const PaletteSaver& save) {
    if (category >= state.data.categories.size()) {
        return EditResult::kRefused;
    }
    std::u16string name = CleanCategoryName(typed);
    PaletteCategory& target = state.data.categories[category];
    if (name.empty() && PresentItemCount(target) > 0) {
        return EditResult::kRefused;
    }
    PaletteCategory previous = target;
    target.name = std::move(name);
    return SaveOrRestore(state, category, std::move(previous), save);
}

EditResult ImportArchived(PaletteState& state, size_t target, size_t source, const PaletteSaver& save) {
    auto& categories = state.data.categories;
    if (target >= categories.size() || source >= categories.size() || target == source ||
        !categories[source].archived) {
        return EditResult::kRefused;
    }
    PaletteCategory previous = categories[target];
    PaletteCategory& into = categories[target];
    into.items = categories[source].items;
    into.listView = categories[source].listView;
    if (into.name.empty()) {
        into.name = base::CutAtUnitLimit(categories[source].name, kMaxNameUnits);
    }
    return SaveOrRestore(state, target, std::move(previous), save);
}

size_t ArchivedCategoriesOverLimit(const PaletteData& palette) {
    return palette.categories.size() > kMaxCategories ? palette.categories.size() - kMaxCategories : 0;
}

size_t DropArchivedOverLimit(PaletteData& palette) {
    auto& categories = palette.categories;
    const size_t excess = ArchivedCategoriesOverLimit(palette);
    size_t dropped = 0;
    // Empty archived categories carry nothing: they go first, the last of them first.
    for (size_t i = categories.size(); i > 0 && dropped < excess; --i) {
        const PaletteCategory& category = categories[i - 1];
        if (category.archived && PresentItemCount(category) == 0) {
            categories.erase(categories.begin() + static_cast<std::ptrdiff_t>(i - 1));
            ++dropped;
        }
    }
    for (size_t i = categories.size(); i > 0 && dropped < excess; --i) {
        if (categories[i - 1].archived) {
            categories.erase(categories.begin() + static_cast<std::ptrdiff_t>(i - 1));
            ++dropped;
        }
    }
    return dropped;
}

int PresentItemCount(const PaletteCategory& category) {
    int count = 0;
    for (const PaletteItem& item : category.items) {
        count += item.present ? 1 : 0;
    }
    return count;
}

}  // namespace prm::palette
