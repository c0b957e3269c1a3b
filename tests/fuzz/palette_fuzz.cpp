#include <cstddef>
#include <cstdint>
#include <span>

#include "palette/palette_payload.h"
#include "palette/palette_text.h"

using prm::palette::PaletteData;

// Any bytes as a decrypted palette payload: never crashes; a refused payload leaves the destination as it was;
// an accepted one that fits the writer's limits writes and reads back to the same palette.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    PaletteData palette;
    palette.categories.resize(1);
    const PaletteData marker = palette;
    if (!prm::palette::ParsePalette(bytes, palette)) {
        if (!(palette == marker)) {
            __builtin_trap();
        }
    } else {
        for (const auto& category : palette.categories) {
            for (const auto& item : category.items) {
                (void)prm::palette::ItemDisplayText(item.text);
                (void)prm::palette::CodePointLabel(item.text, 6);
            }
        }
        std::vector<uint8_t> written;
        const bool fits = palette.categories.size() <= prm::palette::kMaxCategories;
        if (prm::palette::SerializePalette(palette, written) != fits) {
            __builtin_trap();
        }
        PaletteData again;
        if (fits && (!prm::palette::ParsePalette(written, again) || !(again == palette))) {
            __builtin_trap();
        }
    }
    std::vector<prm::palette::PaletteCategory> previous;
    (void)prm::palette::ParsePreviousPalette(bytes, previous);
    return 0;
}
