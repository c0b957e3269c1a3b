#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/secure_wipe.h"

namespace prm::expander {

// A window of another application, as the platform names it; 0 is none. The core never looks inside.
using WindowId = uint64_t;

// Virtual keys the expander's logic needs by value (the core does not include <windows.h>).
inline constexpr uint32_t kVkBack = 0x08;
inline constexpr uint32_t kVkReturn = 0x0D;
inline constexpr uint32_t kVkShift = 0x10;
inline constexpr uint32_t kVkControl = 0x11;
inline constexpr uint32_t kVkMenu = 0x12;
inline constexpr uint32_t kVkCapital = 0x14;
inline constexpr uint32_t kVkHangul = 0x15;
inline constexpr uint32_t kVkImeOn = 0x16;
inline constexpr uint32_t kVkHanja = 0x19;
inline constexpr uint32_t kVkImeOff = 0x1A;
inline constexpr uint32_t kVkSpace = 0x20;
inline constexpr uint32_t kVkLWin = 0x5B;
inline constexpr uint32_t kVkRWin = 0x5C;
inline constexpr uint32_t kVkNumLock = 0x90;
inline constexpr uint32_t kVkScroll = 0x91;
inline constexpr uint32_t kVkLShift = 0xA0;
inline constexpr uint32_t kVkRShift = 0xA1;
inline constexpr uint32_t kVkLControl = 0xA2;
inline constexpr uint32_t kVkRControl = 0xA3;
inline constexpr uint32_t kVkLMenu = 0xA4;
inline constexpr uint32_t kVkRMenu = 0xA5;
inline constexpr uint32_t kVkPacket = 0xE7;
// Unassigned: a key-up of it is the end marker, and a tap of it keeps a released Alt or Windows key from opening
// a menu.
inline constexpr uint32_t kVkMarker = 0xE8;

// Low-level keyboard hook flags.
inline constexpr uint32_t kHookExtended = 0x01;
inline constexpr uint32_t kHookInjected = 0x10;
inline constexpr uint32_t kHookUp = 0x80;

// One keyboard event as the low-level hook reports it.
struct KeyEvent {
    uint32_t vk = 0;
    uint32_t scan = 0;
    uint32_t flags = 0;  // kHook*
    uint64_t extra = 0;

    [[nodiscard]] bool Up() const { return (flags & kHookUp) != 0; }
    [[nodiscard]] bool Injected() const { return (flags & kHookInjected) != 0; }
};

// One synthesised keyboard input, as handed to SendInput. `unicode` inputs carry their character in `scan`.
struct InputEvent {
    uint16_t vk = 0;
    uint16_t scan = 0;
    bool up = false;
    bool unicode = false;
    bool extended = false;
    uint64_t extra = 0;

    bool operator==(const InputEvent&) const = default;
};

// An input list can hold body text; it is wiped before it is released.
struct InputList {
    std::vector<InputEvent> events;

    InputList() = default;
    InputList(const InputList&) = delete;
    InputList& operator=(const InputList&) = delete;
    ~InputList() { Wipe(); }
    void Wipe() {
        if (!events.empty()) {
            base::WipeMemory(events.data(), events.size() * sizeof(InputEvent));
        }
        events.clear();
    }
};

// The kinds of the injected-input tag (bits 31–16 of the extra information).
enum class TagKind : uint16_t {
    kEngineKey = 1,    // the engine's own keystrokes: passed through untouched
    kRequestEnd = 2,   // end marker of a request
    kReplayedKey = 3,  // a held key replayed by the monitor
    kReplayEnd = 4,    // end marker of a replay batch
};

// The 64-bit extra information of every synthesised input: bits 63–32 the tag of this run, 31–16 the kind, 15–0
// a sequence number. The tag is drawn at random at every start and never stored, so another process cannot
// forge it in advance; the hook also insists on the injected flag.
struct InputTag {
    uint32_t value = 0;

    [[nodiscard]] uint64_t Make(TagKind kind, uint16_t sequence) const {
        return (static_cast<uint64_t>(value) << 32) | (static_cast<uint64_t>(kind) << 16) | sequence;
    }
    // True when the event is ours: injected and carrying this run's tag.
    [[nodiscard]] bool Owns(const KeyEvent& event) const {
        return value != 0 && event.Injected() && static_cast<uint32_t>(event.extra >> 32) == value;
    }
    static TagKind KindOf(uint64_t extra) { return static_cast<TagKind>((extra >> 16) & 0xFFFF); }
    static uint16_t SequenceOf(uint64_t extra) { return static_cast<uint16_t>(extra & 0xFFFF); }
};

// Inputs for one key, keeping the key's code and scan code (a VK_PACKET key becomes a Unicode input of its
// character).
InputEvent KeyInput(uint32_t vk, uint32_t scan, uint32_t hookFlags, bool up, uint64_t extra);
InputEvent UnicodeInput(char16_t unit, bool up, uint64_t extra);
InputEvent VirtualKeyInput(uint32_t vk, uint32_t scan, bool up, bool extended, uint64_t extra);

}  // namespace prm::expander
