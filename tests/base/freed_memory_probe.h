#pragma once

#include <string_view>

// Private text must be wiped before its memory goes back to the heap. A test program that links
// freed_memory_probe.cpp gets replaced global operators new and delete: while a probe is armed, every block being
// freed is searched for a marker, so any copy that was let go unwiped is found, whatever path made it. Link it
// into a test program of its own.
namespace prm::test {

// Arms the probe for an ASCII `marker` (searched as UTF-8 and as UTF-16) for the life of the scope.
class ArmedProbe {
public:
    explicit ArmedProbe(std::string_view marker);
    ~ArmedProbe();
    ArmedProbe(const ArmedProbe&) = delete;
    ArmedProbe& operator=(const ArmedProbe&) = delete;
    [[nodiscard]] bool Found() const;
};

}  // namespace prm::test
