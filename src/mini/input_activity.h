#pragma once

#include <atomic>
#include <cstdint>

// Whether the user typed or clicked while the search's copy was under way: counted by the watch thread's hooks,
// cross-checked against the system's last-input time for input the hooks did not see.
namespace prm::mini {

// Shared between the watch thread (writer) and the user-interface thread (reader).
struct InputWatchState {
    std::atomic<bool> watchActive{false};
    std::atomic<uint32_t> inputCount{0};
    std::atomic<uint32_t> lastHookTime{0};
    std::atomic<bool> watchUnverifiable{false};
    // The extra information of the search's own Ctrl+C; fixed before the hooks start.
    std::atomic<uint64_t> ownKeysExtra{0};
};

// What the cross-check needs from the system.
class InputActivitySource {
public:
    virtual ~InputActivitySource() = default;
    // The tick of the most recent input in the session; false when it cannot be read.
    [[nodiscard]] virtual bool LastInputTime(uint32_t& tick) = 0;
    // Waits while still serving messages sent to this thread.
    virtual void Wait(uint32_t ms) = 0;
};

inline constexpr uint32_t kInputRecheckMs = 30;
// How much later than the hooks' last event the session's last-input time may be and still be that event: Wine
// stamps it when it queues the event, after the hooks have run, a millisecond or more after the event's time.
inline constexpr uint32_t kLastInputSlackMs = 20;

// True when input was seen, or when the watch cannot vouch that there was none (then `watchUnverifiable` is set).
[[nodiscard]] bool InputActivitySeen(InputWatchState& state, InputActivitySource& source);

// The hook messages that count as user input.
inline constexpr uint32_t kMsgKeyDown = 0x0100;
inline constexpr uint32_t kMsgSysKeyDown = 0x0104;
inline constexpr uint32_t kMsgLButtonDown = 0x0201;
inline constexpr uint32_t kMsgRButtonDown = 0x0204;
inline constexpr uint32_t kMsgMButtonDown = 0x0207;
inline constexpr uint32_t kMsgXButtonDown = 0x020B;

// A key press counts unless it is injected and carries exactly the search's own extra information (a program
// that merely copies the tag without injecting, or injects without it, is user input as far as the watch goes).
[[nodiscard]] bool KeyCountsAsInput(uint32_t message, bool injected, uint64_t extra, uint64_t ownKeysExtra);
[[nodiscard]] bool MouseCountsAsInput(uint32_t message);

// What the watch thread's hooks record of one event; `seenAt` is the tick at which the hook saw it.
void NoteKeyEvent(InputWatchState& state, uint32_t message, bool injected, uint64_t extra, uint32_t seenAt);
void NoteMouseEvent(InputWatchState& state, uint32_t message, uint32_t seenAt);

// Tick comparison that survives the 49.7-day wrap of the millisecond counter.
[[nodiscard]] constexpr bool TickLater(uint32_t a, uint32_t b) {
    return static_cast<int32_t>(a - b) > 0;
}

}  // namespace prm::mini
