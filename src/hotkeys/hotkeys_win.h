#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "hotkeys/hotkey_registry.h"

namespace prm::hotkeys {

// The process's hotkey table over the current settings, registered on the main window. Main thread only.
HotkeyTable& Hotkeys();

// The table's operations under the names the windows use.
[[nodiscard]] bool ChangeHotkey(int function, uint32_t mods, uint32_t vk, std::u16string& message);
[[nodiscard]] bool ResetHotkeyToDefault(int function, std::u16string& message);
// The palette window's own always-on-top key (the settings window's row).
[[nodiscard]] bool ChangePaletteTopmostKey(uint32_t mods, uint32_t vk, std::u16string& message);
[[nodiscard]] HotkeyStatus GetHotkeyStatus(int function);
[[nodiscard]] bool HotkeyFailed(int function);
[[nodiscard]] std::u16string HotkeyStatusText(int function);
[[nodiscard]] int FindHotkeyConflict(int function, uint32_t mods, uint32_t vk, bool registeredOnly);

// The display text of a combination with the system's key names.
[[nodiscard]] std::u16string KeyComboText(uint32_t mods, uint32_t vk);

}  // namespace prm::hotkeys
