#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "hotkeys/hotkey_registry.h"

namespace prm::hotkeys {

// The process's hotkey table over the current settings, registered on the main window. Main thread only.
HotkeyTable& Hotkeys();

// The display text of a combination with the system's key names.
std::u16string KeyText(uint32_t mods, uint32_t vk);

}  // namespace prm::hotkeys
