#include "expander/secure_wipe.h"

namespace prm::expander {

namespace {

template <typename Container>
void WipeCapacity(Container& items) {
    // Growing to the capacity never reallocates, and makes every unit up to it part of the contents, so the
    // wipe only writes elements the container owns.
    items.resize(items.capacity());
    WipeMemory(items.data(), items.size() * sizeof(items[0]));
    items.clear();
}

}  // namespace

void WipeMemory(void* data, size_t bytes) {
    volatile unsigned char* p = static_cast<volatile unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) {
        p[i] = 0;
    }
}

void WipeString(std::u16string& text) {
    WipeCapacity(text);
}

void WipeBytes(std::vector<uint8_t>& bytes) {
    WipeCapacity(bytes);
}

}  // namespace prm::expander
