#include "expander/secure_wipe.h"

namespace prm::expander {

namespace {

template <typename Container>
void WipeCapacity(Container& items) {
    // Growing to the capacity never reallocates, and makes every unit up to it part of the contents, so the
    // volatile loop below only writes elements the container owns.
    items.resize(items.capacity());
    volatile auto* p = items.data();
    for (size_t i = 0; i < items.size(); ++i) {
        p[i] = 0;
    }
    items.clear();
}

}  // namespace

void WipeString(std::u16string& text) {
    WipeCapacity(text);
}

void WipeBytes(std::vector<uint8_t>& bytes) {
    WipeCapacity(bytes);
}

}  // namespace prm::expander
