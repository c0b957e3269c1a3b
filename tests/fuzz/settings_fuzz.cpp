#include <cstddef>
#include <cstdint>
#include <span>

#include "storage/settings.h"

// Any bytes as settings.ini: never crashes, and what the writer makes of the result parses back to the same record.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    prm::storage::AppSettings settings;
    prm::storage::ParseSettingsText(std::span(data, size), settings);
    const auto written = prm::storage::SerializeSettings(settings);
    prm::storage::AppSettings again;
    if (!prm::storage::ParseSettingsText(written, again)) {
        __builtin_trap();
    }
    settings.version = 2;
    if (!(again == settings)) {
        __builtin_trap();
    }
    return 0;
}
