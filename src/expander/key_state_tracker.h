#pragma once

#include <cstdint>

#include "expander/input_events.h"
#include "expander/monitor_platform.h"

namespace prm::expander {

// The keyboard state as the keys passing the keyboard hook leave it: Caps Lock's toggle and which modifiers are
// down. Asking the system costs a round trip to Wine's server on every key, while the passing keys tell the same
// for free. The system is still asked where the keys cannot be trusted alone: Caps Lock once a second (a hook
// after ours may have swallowed the key, or the toggle was set from elsewhere), and the modifiers whenever one
// seems down (its key-up may have gone to another desktop, as after Ctrl+Alt+Del).
class KeyStateTracker {
public:
    static constexpr uint64_t kCapsResyncMs = 1000;

    // Every key event the hook passes on; a swallowed one never reaches the system and changes nothing.
    void NotePassed(const KeyEvent& event);

    // `ask` reads the system's toggle; it is called at the first use and once the last answer is a second old.
    template <typename Ask>
    [[nodiscard]] bool CapsLockOn(uint64_t nowMs, Ask&& ask) {
        if (!capsKnown_ || nowMs - capsAskedAt_ >= kCapsResyncMs) {
            capsOn_ = ask();
            capsKnown_ = true;
            capsAskedAt_ = nowMs;
        }
        return capsOn_;
    }

    // `ask` reads the physical state; it is called only while a modifier seems down, and its answer is kept.
    template <typename Ask>
    [[nodiscard]] Modifiers PhysicalModifiers(Ask&& ask) {
        if (!AnyDown()) {
            return {};
        }
        const Modifiers physical = ask();
        KeepOnly(physical);
        return physical;
    }

private:
    [[nodiscard]] bool AnyDown() const;
    void KeepOnly(const Modifiers& physical);

    bool capsKnown_ = false;
    bool capsOn_ = false;
    uint64_t capsAskedAt_ = 0;
    bool down_[256] = {};  // Caps Lock and the modifier keys; held keys repeat their key-down
};

}  // namespace prm::expander
