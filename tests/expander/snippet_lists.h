#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "expander/snippet.h"

namespace prm::expander {

// A list of snippets given by abbreviation and mapping flag; the bodies do not matter to the tests that use it.
inline std::vector<Snippet> Abbreviations(std::initializer_list<std::pair<std::u16string, bool>> entries) {
    std::vector<Snippet> list;
    for (const auto& [abbreviation, mapping] : entries) {
        list.emplace_back(abbreviation, u"body", u"", mapping);
    }
    return list;
}

}  // namespace prm::expander
