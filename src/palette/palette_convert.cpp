#include "palette/palette_convert.h"

#include <algorithm>
#include <string_view>

#include "base/text_units.h"
#include "palette/palette_defaults.h"
#include "palette/palette_payload.h"
#include "palette/palette_text.h"

namespace prm::palette {
namespace {

// "legacy-" + name can outgrow the id limit, and a palette with an id the reader refuses could never be saved again.
std::u16string LegacyId(std::u16string_view name) {
    std::u16string id(kLegacyIdPrefix);
    id += name;
    return std::u16string(base::CutAtUnitLimit(id, kMaxIdUnits));
}

// Previous "Symbol" cells: spaces padded around arrows and three marks that now live in "symbol2" go, so an untouched
// previous default becomes exactly the current symbol list.
void RepairPreviousSymbols(std::vector<PaletteItem>& items) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].present && items[i].text == u"⤵ ") {
            items[i] = PaletteItem::Text(u"⤵");
            for (size_t j = i + 1; j < items.size() && items[j].present && items[j].text == u" "; ++j) {
                items[j] = PaletteItem::Blank();
            }
        }
    }
    for (auto& item : items) {
        if (item.present && (item.text == u"ⓒ" || item.text == u"®" || item.text == u"™")) {
            item = PaletteItem::Blank();
        }
    }
    TrimSymbolSpaces(items);
    while (!items.empty() && !items.back().present) {
        items.pop_back();
    }
}

size_t WithoutTrailingBlanks(const std::vector<PaletteItem>& items) {
    size_t size = items.size();
    while (size > 0 && !items[size - 1].present) {
        --size;
    }
    return size;
}

bool SameCells(const std::vector<PaletteItem>& a, const std::vector<PaletteItem>& b) {
    const size_t sizeA = WithoutTrailingBlanks(a);
    return sizeA == WithoutTrailingBlanks(b) && std::equal(a.begin(), a.begin() + sizeA, b.begin());
}

bool IsUntouchedPreviousDefault(const PaletteCategory& category) {
    const auto& defaults = PreviousDefaultCategories();
    const auto match = std::find_if(defaults.begin(), defaults.end(),
                                    [&](const PaletteCategory& d) { return d.name == category.name; });
    return match != defaults.end() && SameCells(match->items, category.items);
}

// Previous names that map onto a fixed category.
std::u16string_view FixedIdForPreviousName(std::u16string_view name) {
    if (name == u"Symbol") {
        return u"symbol";
    }
    if (name == u"Math") {
        return u"math";
    }
    if (name == u"Parentheses") {
        return u"paren";
    }
    if (name == u"Letter") {
        return u"order";
    }
    if (name == u"Personal") {
        return u"personal";
    }
    return {};
}

}  // namespace

void NormalizePalette(PaletteData& palette) {
    std::vector<PaletteCategory>& source = palette.categories;
    std::vector<bool> taken(source.size(), false);
    std::vector<PaletteCategory> result;
    result.reserve(source.size() + kFixedCategoryCount);
    for (const auto id : kFixedCategoryIds) {
        size_t i = 0;
        while (i < source.size() && (source[i].archived || source[i].id != id)) {
            ++i;
        }
        if (i < source.size()) {
            taken[i] = true;
            result.push_back(std::move(source[i]));
        } else {
            result.push_back(MakeDefaultCategory(id));
        }
    }
    for (size_t i = 0; i < source.size(); ++i) {
        if (taken[i]) {
            continue;
        }
        PaletteCategory& category = source[i];
        const bool fixed = IsFixedCategoryId(category.id);
        if (!category.archived && fixed) {
            continue;  // a second copy of a fixed category
        }
        category.archived = true;
        if (category.id.empty()) {
            category.id = LegacyId(category.name);
        }
        result.push_back(std::move(category));
    }
    source = std::move(result);
}

PaletteData ConvertPreviousPalette(const std::vector<PaletteCategory>& previous) {
    PaletteData palette = MakeDefaultPalette();
    std::vector<PaletteCategory> archived;
    for (const auto& category : previous) {
        const std::u16string_view fixedId = FixedIdForPreviousName(category.name);
        if (!fixedId.empty()) {
            const auto index =
                std::find(kFixedCategoryIds.begin(), kFixedCategoryIds.end(), fixedId) - kFixedCategoryIds.begin();
            PaletteCategory& target = palette.categories[index];
            target.listView = category.listView;
            target.items = category.items;
            if (fixedId == u"symbol") {
                RepairPreviousSymbols(target.items);
            }
            continue;
        }
        if (IsUntouchedPreviousDefault(category)) {
            continue;
        }
        const bool hasContent = std::any_of(category.items.begin(), category.items.end(),
                                            [](const PaletteItem& item) { return item.present; });
        if (!hasContent) {
            continue;
        }
        archived.push_back({LegacyId(category.name), category.name, category.listView, true, category.items});
    }
    palette.categories.insert(palette.categories.end(), std::make_move_iterator(archived.begin()),
                              std::make_move_iterator(archived.end()));
    return palette;
}

bool TrimSymbolSpaces(std::vector<PaletteItem>& items) {
    const auto& padded = SpacePaddedSymbolList();
    bool changed = false;
    const size_t count = std::min(items.size(), padded.size());
    for (size_t i = 0; i < count; ++i) {
        PaletteItem& item = items[i];
        if (!item.present || item.text.empty() || item.text != padded[i].text ||
            (item.text.front() != u' ' && item.text.back() != u' ')) {
            continue;
        }
        const size_t first = item.text.find_first_not_of(u' ');
        if (first == std::u16string::npos) {
            continue;  // spaces only
        }
        const size_t last = item.text.find_last_not_of(u' ');
        item.text = item.text.substr(first, last - first + 1);
        changed = true;
    }
    return changed;
}

}  // namespace prm::palette
