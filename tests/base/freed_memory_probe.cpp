#include "base/freed_memory_probe.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {

constexpr size_t kHeader = 16;  // keeps the blocks aligned as the standard new would

struct Probe {
    bool armed = false;
    bool found = false;
    std::string utf8;
    std::u16string utf16;

    void Inspect(const void* block, size_t size) {
        const auto* bytes = static_cast<const char*>(block);
        const std::string_view memory(bytes, size);
        const std::string_view wide(reinterpret_cast<const char*>(utf16.data()), utf16.size() * sizeof(char16_t));
        if (memory.find(utf8) != std::string_view::npos || memory.find(wide) != std::string_view::npos) {
            found = true;
        }
    }
};

Probe g_probe;

void* Allocate(size_t size) {
    auto* base = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (base == nullptr) {
        throw std::bad_alloc();
    }
    std::memcpy(base, &size, sizeof(size));
    return base + kHeader;
}

void Release(void* block) noexcept {
    if (block == nullptr) {
        return;
    }
    auto* base = static_cast<unsigned char*>(block) - kHeader;
    size_t size = 0;
    std::memcpy(&size, base, sizeof(size));
    if (g_probe.armed) {
        g_probe.armed = false;  // the search itself must not be searched
        g_probe.Inspect(block, size);
        g_probe.armed = true;
    }
    std::free(base);
}

}  // namespace

void* operator new(size_t size) {
    return Allocate(size);
}
void* operator new[](size_t size) {
    return Allocate(size);
}
void operator delete(void* block) noexcept {
    Release(block);
}
void operator delete[](void* block) noexcept {
    Release(block);
}
void operator delete(void* block, size_t) noexcept {
    Release(block);
}
void operator delete[](void* block, size_t) noexcept {
    Release(block);
}

namespace prm::test {

ArmedProbe::ArmedProbe(std::string_view marker) {
    g_probe.utf8 = marker;
    g_probe.utf16.assign(marker.begin(), marker.end());
    g_probe.found = false;
    g_probe.armed = true;
}

ArmedProbe::~ArmedProbe() {
    g_probe.armed = false;
}

bool ArmedProbe::Found() const {
    return g_probe.found;
}

}  // namespace prm::test
