#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "base/secure_wipe.h"
#include "base/utf8.h"

// Private text must be wiped before its memory goes back to the heap. This test program replaces the global
// operator new and delete, and while a probe is armed it searches every block being freed for a marker. It finds
// any copy that was let go unwiped, whatever path made it.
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

namespace prm::base {
namespace {

// Arms the probe for `marker` (searched as UTF-8 and as UTF-16) for the life of the scope.
class ArmedProbe {
public:
    explicit ArmedProbe(std::string_view marker) {
        g_probe.utf8 = marker;
        g_probe.utf16.assign(marker.begin(), marker.end());
        g_probe.found = false;
        g_probe.armed = true;
    }
    ~ArmedProbe() { g_probe.armed = false; }
    ArmedProbe(const ArmedProbe&) = delete;
    ArmedProbe& operator=(const ArmedProbe&) = delete;
    bool Found() const { return g_probe.found; }
};

TEST(FreedMemoryProbeTest, FindsTextFreedUnwipedAndNothingWhenWiped) {
    {
        ArmedProbe probe("probe-self-test-marker");
        auto* copy = new std::u16string(u"..probe-self-test-marker..");
        delete copy;
        EXPECT_TRUE(probe.Found()) << "the probe sees an unwiped copy";
    }
    {
        ArmedProbe probe("probe-self-test-marker");
        auto* copy = new std::u16string(u"..probe-self-test-marker..");
        WipeString(*copy);
        delete copy;
        EXPECT_FALSE(probe.Found());
    }
}

// Reached from the data tool's password reader and from every string of an imported JSON file: an invalid
// sequence at the end of a password or a snippet body must not leave the text converted so far behind.
TEST(FreedMemoryProbeTest, Utf8ToUtf16LeavesNoCopyOfItsInputOrOfTheOldOutput) {
    const std::string marker = "pw-Marker-7Qx9";
    struct Row {
        const char* name;
        std::string input;
        bool converts;
    };
    const Row rows[] = {
        {"valid", marker + " and a body", true},
        {"one stray final byte", marker + "\xC3", false},
        {"a truncated three-byte sequence", marker + "\xEA\xB0", false},
        {"an overlong form in the middle", marker + "\xC0\xAF" + marker, false},
        {"a surrogate code point", marker + "\xED\xA0\x80", false},
        {"a stray byte before a long body", "\xEA\xB0\x80" + marker + "\xFF" + std::string(500, 'x'), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (const bool earlierSecret : {false, true}) {
            SCOPED_TRACE(earlierSecret ? "over an earlier secret" : "into an empty string");
            std::u16string out;
            if (earlierSecret) {
                out = u"earlier pw-Marker-7Qx9 text";
            }
            ArmedProbe probe(marker);
            EXPECT_EQ(Utf8ToUtf16(row.input, out), row.converts);
            WipeString(out);
            EXPECT_FALSE(probe.Found());
        }
    }
}

}  // namespace
}  // namespace prm::base
