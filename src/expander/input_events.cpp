#include "expander/input_events.h"

namespace prm::expander {

InputEvent UnicodeInput(char16_t unit, bool up, uint64_t extra) {
    InputEvent input;
    input.scan = unit;
    input.unicode = true;
    input.up = up;
    input.extra = extra;
    return input;
}

InputEvent VirtualKeyInput(uint32_t vk, uint32_t scan, bool up, bool extended, uint64_t extra) {
    InputEvent input;
    input.vk = static_cast<uint16_t>(vk);
    input.scan = static_cast<uint16_t>(scan);
    input.up = up;
    input.extended = extended;
    input.extra = extra;
    return input;
}

InputEvent KeyInput(uint32_t vk, uint32_t scan, uint32_t hookFlags, bool up, uint64_t extra) {
    if (vk == kVkPacket) {
        return UnicodeInput(static_cast<char16_t>(scan), up, extra);
    }
    return VirtualKeyInput(vk, scan, up, (hookFlags & kHookExtended) != 0, extra);
}

}  // namespace prm::expander
