#include "expander/snippet.h"

#include "base/secure_wipe.h"

namespace prm::expander {

namespace {

void WipeFields(Snippet& snippet) {
    base::WipeString(snippet.abbreviation);
    base::WipeString(snippet.body);
    base::WipeString(snippet.description);
}

}  // namespace

Snippet::Snippet(std::u16string abbreviation, std::u16string body, std::u16string description, bool koreanMapping)
    : abbreviation(std::move(abbreviation)),
      body(std::move(body)),
      description(std::move(description)),
      koreanMapping(koreanMapping) {}

// Assignment wipes the old texts first: a plain string assignment may free or keep the old buffer with the old
// characters still in it.
Snippet& Snippet::operator=(const Snippet& other) {
    if (this != &other) {
        WipeFields(*this);
        abbreviation = other.abbreviation;
        body = other.body;
        description = other.description;
        koreanMapping = other.koreanMapping;
    }
    return *this;
}

Snippet& Snippet::operator=(Snippet&& other) noexcept {
    if (this != &other) {
        WipeFields(*this);
        abbreviation = std::move(other.abbreviation);
        body = std::move(other.body);
        description = std::move(other.description);
        koreanMapping = other.koreanMapping;
        // A short string is copied, not stolen, so its characters would stay in the source's inline buffer.
        WipeFields(other);
    }
    return *this;
}

Snippet::~Snippet() {
    WipeFields(*this);
}

}  // namespace prm::expander
