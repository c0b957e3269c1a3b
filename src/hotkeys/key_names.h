#pragma once

#include <cstdint>
#include <string>

namespace prm::hotkeys {

// The system's name of a key that has no fixed name here; empty when it has none. The Win32 one asks the
// keyboard layout; tests give names of their own.
class KeyNameSource {
public:
    virtual ~KeyNameSource() = default;
    [[nodiscard]] virtual std::u16string SystemKeyName(uint32_t vk) = 0;
};

// "Ctrl+Alt+D", "Pause", "없음" for no key. Keys without a fixed name take the source's name, else "VK%02X".
[[nodiscard]] std::u16string KeyComboText(uint32_t mods, uint32_t vk, KeyNameSource& names);

// The `mods` bit a modifier key adds (Alt 1, Ctrl 2, Shift 4, Win 8); 0 for every other key.
[[nodiscard]] uint32_t ModifierBitOfKey(uint32_t vk);

}  // namespace prm::hotkeys
