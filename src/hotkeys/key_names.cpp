#include "hotkeys/key_names.h"

#include "hotkeys/hotkey_table.h"

namespace prm::hotkeys {

namespace {

std::u16string FixedKeyName(uint32_t vk) {
    switch (vk) {
        case 0x03:
            return u"Break";
        case 0x13:
            return u"Pause";
        case 0x15:
            return u"한/영";
        case 0x19:
            return u"한자";
        case 0x21:
            return u"Page Up";
        case 0x22:
            return u"Page Down";
        case 0x23:
            return u"End";
        case 0x24:
            return u"Home";
        case 0x25:
            return u"←";
        case 0x26:
            return u"↑";
        case 0x27:
            return u"→";
        case 0x28:
            return u"↓";
        case 0x2C:
            return u"PrtSc";
        case 0x2D:
            return u"Insert";
        case 0x2E:
            return u"Delete";
        case 0x91:
            return u"Scroll Lock";
        case 0xAD:
            return u"음소거 키";
        default:
            break;
    }
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) {
        return std::u16string(1, static_cast<char16_t>(vk));
    }
    if (vk >= 0x70 && vk <= 0x87) {
        const uint32_t number = vk - 0x6F;
        std::u16string text = u"F";
        if (number >= 10) {
            text += static_cast<char16_t>(u'0' + number / 10);
        }
        text += static_cast<char16_t>(u'0' + number % 10);
        return text;
    }
    return {};
}

std::u16string HexFallback(uint32_t vk) {
    constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    std::u16string digits;
    for (uint32_t rest = vk; rest != 0 || digits.size() < 2; rest >>= 4) {
        digits.insert(digits.begin(), kDigits[rest & 15]);
    }
    return u"VK" + digits;
}

}  // namespace

std::u16string KeyComboText(uint32_t mods, uint32_t vk, KeyNameSource& names) {
    if (vk == 0) {
        return u"없음";
    }
    std::u16string text;
    if (mods & kModCtrl)
        text += u"Ctrl+";
    if (mods & kModAlt)
        text += u"Alt+";
    if (mods & kModShift)
        text += u"Shift+";
    if (mods & kModWin)
        text += u"Win+";
    std::u16string name = FixedKeyName(vk);
    if (name.empty()) {
        name = names.SystemKeyName(vk);
    }
    return text + (name.empty() ? HexFallback(vk) : name);
}

uint32_t ModifierBitOfKey(uint32_t vk) {
    switch (vk) {
        case 0x10:
        case 0xA0:
        case 0xA1:
            return kModShift;
        case 0x11:
        case 0xA2:
        case 0xA3:
            return kModCtrl;
        case 0x12:
        case 0xA4:
        case 0xA5:
            return kModAlt;
        case 0x5B:
        case 0x5C:
            return kModWin;
        default:
            return 0;
    }
}

}  // namespace prm::hotkeys
