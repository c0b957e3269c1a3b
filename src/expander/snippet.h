#pragma once

#include <string>

namespace prm::expander {

// One user entry: an abbreviation and the body that replaces it. The list order is the user's order and decides
// which of two equally long matches wins and the order of conflict lines; a snippet is identified by its index.
// The texts are private: every copy wipes its strings when it is destroyed or overwritten.
struct Snippet {
    std::u16string abbreviation;  // 2 to 64 code units after validation; empty means "skipped by every rule"
    std::u16string body;          // up to 4,194,304 code units
    std::u16string description;   // one line, at most 200 code units after validation
    bool koreanMapping = false;   // also recognised when typed in the other input mode

    Snippet() = default;
    Snippet(std::u16string abbreviation,
            std::u16string body,
            std::u16string description = {},
            bool koreanMapping = false);
    Snippet(const Snippet&) = default;
    Snippet(Snippet&&) noexcept = default;
    Snippet& operator=(const Snippet& other);
    Snippet& operator=(Snippet&& other) noexcept;
    ~Snippet();

    bool operator==(const Snippet&) const = default;
};

}  // namespace prm::expander
