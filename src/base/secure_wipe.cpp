#include "base/secure_wipe.h"

#include <cstring>

namespace prm::base {

namespace {

// Called through a volatile pointer, memset cannot be proven to be the library function, so the compiler may not
// drop the call as a dead store before the memory is freed; it still runs at memset speed, which matters for
// rule sets that hold hundreds of megabytes of bodies.
void* (*volatile memsetNotElided)(void*, int, size_t) = std::memset;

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
    if (bytes != 0) {
        memsetNotElided(data, 0, bytes);
    }
}

void WipeString(std::u16string& text) {
    WipeCapacity(text);
}

void WipeBytes(std::vector<uint8_t>& bytes) {
    WipeCapacity(bytes);
}

}  // namespace prm::base
