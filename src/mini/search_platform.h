#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "mini/clipboard_snapshot.h"

// What the clipboard method of the selection search needs from the system, so that its waits and decisions run
// against a fake desktop with a clock the tests move.
namespace prm::mini {

// The program the key was pressed in, captured when the key is pressed. Window handles are opaque here.
struct SearchTarget {
    uintptr_t foreground = 0;
    uintptr_t focus = 0;  // the focus window of the foreground thread, or `foreground` when it has none
    uint32_t threadId = 0;
    uint32_t processId = 0;
    uint32_t focusProcessId = 0;
};

// The clipboard's owner window belongs to the target's process or to its focus window's process.
[[nodiscard]] bool OwnerIsTarget(ClipboardPort& clipboard, const SearchTarget& target);

class CopyPlatform {
public:
    virtual ~CopyPlatform() = default;
    // Milliseconds of a monotonic tick (wrapping).
    [[nodiscard]] virtual uint32_t Now() = 0;
    // Waits while still serving messages sent to this thread.
    virtual void Wait(uint32_t ms) = 0;
    [[nodiscard]] virtual ClipboardPort& Clipboard() = 0;
    [[nodiscard]] virtual bool TargetStillCurrent(const SearchTarget& target) = 0;
    // The foreground, the focus or one of its parents is a terminal window, or either process is a terminal.
    [[nodiscard]] virtual bool IsTerminalTarget(const SearchTarget& target) = 0;
    [[nodiscard]] virtual bool WaitModifiersReleased() = 0;
    // Not hung, and answers a null message within 150 ms.
    [[nodiscard]] virtual bool TargetResponsive(const SearchTarget& target) = 0;
    // Starts (restarting) the input watch; false when its hooks could not be installed.
    [[nodiscard]] virtual bool StartInputWatch() = 0;
    virtual void StopInputWatch() = 0;
    // `unverifiable` tells whether a true answer came from not being able to verify rather than from seen input.
    [[nodiscard]] virtual bool InputActivitySeen(bool& unverifiable) = 0;
    // Left Ctrl down, C down, C up, left Ctrl up, each tagged as the search's own.
    virtual void SendCopyKeys() = 0;
    // The late-copy watch's 50 ms timer.
    [[nodiscard]] virtual bool StartLateTimer() = 0;
    virtual void StopLateTimer() = 0;
    virtual void ShowNotice(std::u16string_view text) = 0;
};

}  // namespace prm::mini
