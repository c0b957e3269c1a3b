#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "hotkeys/hotkey_table.h"
#include "hotkeys/key_names.h"
#include "storage/settings.h"

namespace prm::hotkeys {

enum class RegState : int {
    kNone = 0,
    kRegistered = 1,
    kOwnConflict = 2,  // a lower-numbered function holds the combination (decided at start-up only)
    kInUse = 3,        // the system refused with 1409: registered elsewhere
    kReserved = 4,     // refused here, never sent to the system
    kUnsupported = 5,  // refused here, never sent to the system
    kFailed = 6,       // any other system error
};

inline constexpr uint32_t kErrorHotkeyAlreadyRegistered = 1409;
inline constexpr int kFirstHotkeyId = 256;

// One function's registration, in memory only and rebuilt at every start.
struct HotkeySlot {
    uint32_t mods = 0;
    uint32_t vk = 0;
    RegState state = RegState::kNone;
    int32_t id = 0;  // the system id while registered
    uint32_t error = 0;
    int32_t conflictWith = 0;
};

struct HotkeyStatus {
    uint32_t mods = 0;
    uint32_t vk = 0;
    RegState state = RegState::kNone;  // kNone whenever vk is 0
    uint32_t error = 0;
    int32_t conflictWith = 0;
};

// What the table needs from the system. Key names come through the base class.
class HotkeyPlatform : public KeyNameSource {
public:
    // True when registered; else `error` is the system's error code.
    [[nodiscard]] virtual bool Register(int id, uint32_t mods, uint32_t vk, uint32_t& error) = 0;
    virtual void Unregister(int id) = 0;
    // Saves the current settings record; `message` explains a failure.
    [[nodiscard]] virtual bool SaveSettings(std::u16string& message) = 0;
    // The system's own text for an error code, as it comes (trailing line ends included); empty when none.
    [[nodiscard]] virtual std::u16string SystemErrorText(uint32_t code) = 0;
    // Clearing the topmost key also ends every always-on-top the topmost tool set.
    virtual void ReleaseTopmostMarks() = 0;
};

// The system text of an error code with its trailing line ends, spaces and full stops removed ("알 수 없는 오류"
// when nothing is left), then " (오류 N)".
[[nodiscard]] std::u16string HotkeyErrorText(std::u16string systemText, uint32_t code);

// The seven slots over the settings record. Everything runs on the thread that owns the main window.
class HotkeyTable {
public:
    HotkeyTable(storage::AppSettings& settings, HotkeyPlatform& platform) : settings_(settings), platform_(platform) {}

    // (Re)registers functions 1..7 from the settings; `summary` (when given) receives one line per key that is not
    // registered, joined by "\n".
    void RegisterAll(std::u16string* summary);
    void UnregisterAll();
    // vk 0 clears. True when the requested state is in force; false when nothing changed. `message` is for the
    // user either way.
    [[nodiscard]] bool Change(int n, uint32_t mods, uint32_t vk, std::u16string& message);
    [[nodiscard]] bool ResetToDefault(int n, std::u16string& message);
    // The palette window's own always-on-top key: never registered, only checked and stored.
    [[nodiscard]] bool ChangePaletteLocal(uint32_t mods, uint32_t vk, std::u16string& message);

    [[nodiscard]] HotkeyStatus Status(int n) const;
    [[nodiscard]] bool Failed(int n) const;
    [[nodiscard]] std::u16string StatusText(int n) const;
    // 0 no clash, 1..7 the clashing function, -1 the palette-local key.
    [[nodiscard]] int FindConflict(int n, uint32_t mods, uint32_t vk, bool registeredOnly) const;
    // The function an incoming hotkey id belongs to, or 0 (below 256, out of range, not registered or stale).
    [[nodiscard]] int FunctionForId(int id) const;
    [[nodiscard]] const HotkeySlot& Slot(int n) const { return slots_[IsValidFunction(n) ? n - 1 : 0]; }
    [[nodiscard]] std::u16string ComboText(uint32_t mods, uint32_t vk) const;

private:
    // Registers n's combination under the even or odd id without touching the slot.
    RegState TryRegister(int n, uint32_t mods, uint32_t vk, bool odd, int32_t& id, uint32_t& error);
    std::u16string FailureText(RegState state, uint32_t mods, uint32_t vk, uint32_t error, int32_t partner) const;
    std::u16string KeepsSuffix(int n) const;
    bool Clear(int n, std::u16string& message);
    HotkeySlot& MutableSlot(int n) { return slots_[n - 1]; }

    storage::AppSettings& settings_;
    HotkeyPlatform& platform_;
    std::array<HotkeySlot, kLastFunction> slots_{};
};

}  // namespace prm::hotkeys
