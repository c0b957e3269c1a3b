#pragma once

#include <ostream>

#include "base/utf8.h"
#include "palette/palette_model.h"

// Readable failure output: cells and categories as text instead of raw object bytes.
namespace prm::palette {

inline void PrintTo(const PaletteItem& item, std::ostream* out) {
    if (item.present) {
        *out << '"' << base::Utf16ToUtf8(item.text) << '"';
    } else {
        *out << "(blank)";
    }
}

inline void PrintTo(const PaletteCategory& category, std::ostream* out) {
    *out << base::Utf16ToUtf8(category.id) << " \"" << base::Utf16ToUtf8(category.name) << "\""
         << (category.listView ? " list" : " grid") << (category.archived ? " archived" : "") << " ["
         << category.items.size() << " cells]";
}

}  // namespace prm::palette
