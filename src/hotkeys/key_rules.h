#pragma once

#include <cstdint>

namespace prm::hotkeys {

// Keys that can never be a hotkey: mouse buttons, modifiers, lock and input-method keys and the like. Never sent
// to the system.
[[nodiscard]] bool IsUnsupportedKey(uint32_t vk);
// Combinations the system keeps for itself (Ctrl+Alt+Delete, Alt+Tab, Win+letter...). Never sent to the system.
[[nodiscard]] bool IsReservedCombination(uint32_t mods, uint32_t vk);
// A key without Ctrl, Alt or Win that would take ordinary typing away; only checked when the user changes a key,
// never for stored combinations. `function` decides which keys may stand alone.
[[nodiscard]] bool CollidesWithTyping(int function, uint32_t mods, uint32_t vk);

}  // namespace prm::hotkeys
