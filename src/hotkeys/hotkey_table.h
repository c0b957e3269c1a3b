#pragma once

#include <cstdint>
#include <string>

#include "storage/settings.h"

namespace prm::hotkeys {

// The seven functions reachable from any program; the number is also the start-up registration order, and the
// lower number wins a start-up clash.
enum class HotkeyFunction : int {
    kPalette = 1,
    kColorPick = 2,
    kMute = 3,
    kTopmost = 4,
    kSearch = 5,
    kCapture = 6,
    kColorWorkspace = 7,
};
inline constexpr int kFirstFunction = 1;
inline constexpr int kLastFunction = 7;
// A conflict partner that is not a global function: the palette's own always-on-top key.
inline constexpr int kPaletteLocalPartner = -1;

// Modifier bits as the system's hotkey calls take them.
inline constexpr uint32_t kModAlt = 1;
inline constexpr uint32_t kModCtrl = 2;
inline constexpr uint32_t kModShift = 4;
inline constexpr uint32_t kModWin = 8;
inline constexpr uint32_t kModMask = 15;

struct KeyCombo {
    uint32_t mods = 0;
    uint32_t vk = 0;  // 0: no key

    bool operator==(const KeyCombo&) const = default;
};

[[nodiscard]] constexpr bool IsValidFunction(int n) {
    return n >= kFirstFunction && n <= kLastFunction;
}
// The mute, topmost, search and capture keys; they may stand alone on more keys than the others.
[[nodiscard]] constexpr bool IsMiniTool(int n) {
    return n >= static_cast<int>(HotkeyFunction::kMute) && n <= static_cast<int>(HotkeyFunction::kCapture);
}

// The name used in every message and row; empty outside 1..7, "기호판 항상 위로" for the palette-local partner.
[[nodiscard]] std::u16string HotkeyFunctionName(int n);
// The pair of a freshly constructed settings record.
[[nodiscard]] KeyCombo DefaultHotkey(int n);

// The stored pair of function n (1..7) in a settings record; n outside the range reads as no key.
[[nodiscard]] KeyCombo StoredHotkey(const storage::AppSettings& settings, int n);
void StoreHotkey(storage::AppSettings& settings, int n, KeyCombo combo);
// The palette-local combination.
[[nodiscard]] KeyCombo PaletteLocalHotkey(const storage::AppSettings& settings);

}  // namespace prm::hotkeys
