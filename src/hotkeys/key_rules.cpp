#include "hotkeys/key_rules.h"

#include "hotkeys/hotkey_table.h"

namespace prm::hotkeys {

namespace {

bool IsFunctionKey(uint32_t vk) {
    return vk >= 0x70 && vk <= 0x87;  // F1..F24
}

}  // namespace

bool IsUnsupportedKey(uint32_t vk) {
    if (vk == 0 || vk >= 0xFF) {
        return true;
    }
    switch (vk) {
        case 0x01:
        case 0x02:
        case 0x04:
        case 0x05:
        case 0x06:  // mouse buttons
        case 0x10:
        case 0x11:
        case 0x12:
        case 0x5B:
        case 0x5C:  // modifiers
        case 0x14:  // Caps Lock
        case 0x15:
        case 0x17:
        case 0x18:
        case 0x19:  // input-method keys
        case 0x1C:
        case 0x1D:
        case 0x1E:
        case 0x1F:
        case 0x90:  // Num Lock
        case 0x5D:
        case 0x5F:  // menu key, Sleep
        case 0xE5:
        case 0xE7:
        case 0xE8:  // process key, packet
            return true;
        default:
            return vk >= 0xA0 && vk <= 0xA5;  // left and right modifiers
    }
}

bool IsReservedCombination(uint32_t mods, uint32_t vk) {
    const uint32_t m = mods & kModMask;
    const bool ctrl = m & kModCtrl;
    const bool alt = m & kModAlt;
    const bool win = m & kModWin;
    switch (vk) {
        case 0x7B:  // F12 alone
            if (m == 0)
                return true;
            break;
        case 0x2E:  // Ctrl+Alt+Delete, whatever else is held
            if (ctrl && alt)
                return true;
            break;
        case 0x1B:  // Esc
            if (m == kModAlt || m == kModCtrl || m == (kModCtrl | kModShift))
                return true;
            break;
        case 0x09:  // Tab
            if (m == kModAlt || m == (kModAlt | kModShift))
                return true;
            break;
        case 0x73:  // Alt+F4
            if (m == kModAlt)
                return true;
            break;
        default:
            break;
    }
    if (!win || ctrl || alt) {
        return false;
    }
    // The shell's own Win and Win+Shift keys.
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9') || (vk >= 0x25 && vk <= 0x28) ||
        (vk >= 0xBA && vk <= 0xBE)) {
        return true;
    }
    switch (vk) {
        case 0x09:
        case 0x0D:
        case 0x13:
        case 0x1B:
        case 0x20:
        case 0x24:
        case 0x2C:
            return true;
        default:
            return false;
    }
}

bool CollidesWithTyping(int function, uint32_t mods, uint32_t vk) {
    if (mods & (kModCtrl | kModAlt | kModWin)) {
        return false;
    }
    if (IsFunctionKey(vk)) {
        return false;
    }
    if (IsMiniTool(function)) {
        const bool mayStandAlone = vk == 0x03 || vk == 0x13 || vk == 0x2D || vk == 0x91 || (vk >= 0xA6 && vk <= 0xB7);
        return !mayStandAlone;
    }
    return true;
}

}  // namespace prm::hotkeys
