#pragma once

#include <bitset>
#include <cstdint>

namespace prm::hotkeys {

// A capture result cancels when it carries no key (taken over) or is Esc without modifiers.
[[nodiscard]] bool CaptureResultCancels(uint32_t vk, uint32_t mods);

// What the capture needs from the system. The Win32 one installs a low-level keyboard hook on the UI thread and
// posts to windows; tests record the calls.
class CapturePlatform {
public:
    virtual ~CapturePlatform() = default;
    [[nodiscard]] virtual bool InstallHook() = 0;
    virtual void RemoveHook() = 0;
    [[nodiscard]] virtual bool IsKeyDown(uint32_t vk) = 0;
    // The capture result to the capturing window (vk 0: the capture was taken over).
    virtual void PostResult(uintptr_t target, uint32_t vk, uint32_t mods) = 0;
    // To the main window: the last key pressed during a completed capture went up.
    virtual void PostIdle() = 0;
    virtual void StartReleaseTimer() = 0;  // 3 s on the main window
    virtual void KillReleaseTimer() = 0;
};

// The press-a-key capture: the next combination pressed anywhere, taken from the keyboard without reaching any
// program. One per process, touched only by the UI thread (the hook procedure runs there too), so no lock.
class KeyCapture {
public:
    explicit KeyCapture(CapturePlatform& platform) : platform_(platform) {}

    // Starts a capture for `target` (non-zero), cancelling another window's unfinished one. False when the hook
    // could not be installed; then no capture state remains.
    [[nodiscard]] bool Begin(uintptr_t target);
    // The window has what it needs, or gives up: no more results; the hook goes once the keys pressed during the
    // capture are up (or the release timer fires).
    void Finish();
    // Removes the hook at once; `completed` stays.
    void StopHook();

    // One low-level key event; true to swallow it.
    [[nodiscard]] bool OnKey(uint32_t vk, bool down);

    // The main window's duties.
    void OnIdle();
    void OnReleaseTimer();
    // Hotkeys are held back while a capture runs and has not taken its key, so pressing an existing combination
    // to assign it does not start its function too.
    [[nodiscard]] bool HoldsHotkeys() const { return hooked_ && !completed_; }
    void EndForShutdown();

    [[nodiscard]] bool hooked() const { return hooked_; }
    [[nodiscard]] bool completed() const { return completed_; }
    [[nodiscard]] uintptr_t target() const { return target_; }
    [[nodiscard]] bool AnyPressed() const { return pressed_.any(); }

private:
    void ClearKeys();

    CapturePlatform& platform_;
    bool hooked_ = false;
    uintptr_t target_ = 0;
    bool completed_ = false;
    std::bitset<256> heldAtStart_;
    uint32_t heldAtStartMods_ = 0;
    std::bitset<256> pressed_;
    uint32_t pressedMods_ = 0;
    // Keys whose release the hook swallowed. The system never saw them go up, so its key state may still call them
    // down; they must not count as held when the next capture starts. Kept across captures until the key is seen
    // going down again.
    std::bitset<256> releaseSwallowed_;
};

}  // namespace prm::hotkeys
