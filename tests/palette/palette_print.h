#pragma once

#include <ostream>

#include "palette/palette_model.h"
#include "storage/utf8.h"

// Readable failure output: cells and categories as text instead of raw object bytes.
namespace prm::palette {

inline void PrintTo(const PaletteItem& item, std::ostream* out) {
    if (item.present) {
        *out << '"' << storage::Utf16ToUtf8(item.text) << '"';
    } else {
        *out << "(blank)";
    }
}

inline void PrintTo(const PaletteCategory& category, std::ostream* out) {
    *out << storage::Utf16ToUtf8(category.id) << " \"" << storage::Utf16ToUtf8(category.name) << "\""
         << (category.listView ? " list" : " grid") << (category.archived ? " archived" : "") << " ["
         << category.items.size() << " cells]";
}

}  // namespace prm::palette
