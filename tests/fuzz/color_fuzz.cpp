#include <cstddef>
#include <cstdint>
#include <string>

#include "color/color_formats.h"

// Any text as a typed hexadecimal code: never crashes; an accepted code formats back to a code that reads the same.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string text(size / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i) {
        text[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    }
    prm::color::ColorValue color = 0x01000000;  // a value the parser never produces
    if (!prm::color::ParseHexColor(text, color)) {
        if (color != 0x01000000) {
            __builtin_trap();
        }
        return 0;
    }
    prm::color::ColorValue again = 0;
    if (color > 0x00FFFFFF || !prm::color::ParseHexColor(prm::color::FormatColorCode(color, 1, true), again) ||
        again != color) {
        __builtin_trap();
    }
    const auto shaded = prm::color::ShadeColor(color, static_cast<int>(size % 7));
    if (shaded > 0x00FFFFFF) {
        __builtin_trap();
    }
    return 0;
}
