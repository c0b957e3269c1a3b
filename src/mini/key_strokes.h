#pragma once

#include <cstdint>
#include <vector>

namespace prm::mini {

// Keyboard event flags, the values SendInput takes.
inline constexpr uint32_t kKeyExtended = 0x1;
inline constexpr uint32_t kKeyUp = 0x2;

inline constexpr uint32_t kVkVolumeMute = 0xAD;
inline constexpr uint32_t kVkVolumeDown = 0xAE;
inline constexpr uint32_t kVkVolumeUp = 0xAF;
// Unassigned: pressing it between an Alt or Win press and its release keeps the system from treating the release
// as a lone Alt (menu bar) or Win (Start menu) press.
inline constexpr uint32_t kVkNudge = 0xE8;

// One synthesised key event; the Win32 layer turns it into an INPUT record with the injected-input tag.
struct KeyStroke {
    uint32_t vk = 0;
    uint32_t flags = 0;
    friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

[[nodiscard]] std::vector<KeyStroke> MuteStrokes();
// Win+Shift+S, the system's screen-snip combination.
[[nodiscard]] std::vector<KeyStroke> CaptureStrokes();
[[nodiscard]] std::vector<KeyStroke> NudgeStrokes();
// One press of volume up (positive) or down per notch; a burst beyond 20 notches counts as 20.
[[nodiscard]] std::vector<KeyStroke> VolumeStrokes(int notches);

// The modifiers that must be up before a combination is sent, and the ones whose lone release opens a menu.
inline constexpr uint32_t kWatchedModifiers[] = {0xA2, 0xA3, 0xA4, 0xA5, 0xA0, 0xA1, 0x5B, 0x5C};
inline constexpr uint32_t kMenuModifiers[] = {0xA4, 0xA5, 0x5B, 0x5C};

// What the modifier wait needs from the system: the key state, sending the nudge pair, and a wait that keeps
// serving sent messages.
class ModifierPort {
public:
    virtual ~ModifierPort() = default;
    [[nodiscard]] virtual bool IsDown(uint32_t vk) = 0;
    virtual void SendNudge() = 0;
    virtual void Wait(uint32_t ms) = 0;
};

inline constexpr uint32_t kModifierPollMs = 10;
inline constexpr uint32_t kModifierLimitMs = 1500;

// True once no watched modifier is down; false when one is still held at the poll at 1.5 s. The counter advances
// by the poll step rather than by the clock, so a thread that is slow to be scheduled still gets every poll.
[[nodiscard]] bool WaitModifiersReleased(ModifierPort& port);

}  // namespace prm::mini
