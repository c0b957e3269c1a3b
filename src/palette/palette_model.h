#pragma once

#include <string>
#include <vector>

namespace prm::palette {

// One cell of a category: blank (an empty cell that keeps its place) or a text kept exactly as entered. A present
// item may hold the empty string; the payload tells it apart from a blank cell.
struct PaletteItem {
    bool present = false;
    std::u16string text;

    static PaletteItem Blank() { return {}; }
    static PaletteItem Text(std::u16string text) { return {true, std::move(text)}; }

    bool operator==(const PaletteItem&) const = default;
};

struct PaletteCategory {
    std::u16string id;               // a fixed id, or "legacy-" + name for a category kept from the previous version
    std::u16string name;             // empty: not named yet
    bool listView = false;           // one item per line instead of a grid
    bool archived = false;           // never shown as a tab; only a source for import
    std::vector<PaletteItem> items;  // display order; blank cells keep their place

    bool operator==(const PaletteCategory&) const = default;
};

// After every load and default construction: the eight fixed categories in their fixed order, then any archived
// ones. The windows address categories by index, so a fixed category's index is its place in kFixedCategoryIds.
struct PaletteData {
    std::vector<PaletteCategory> categories;

    bool operator==(const PaletteData&) const = default;
};

inline constexpr size_t kFixedCategoryCount = 8;

}  // namespace prm::palette
