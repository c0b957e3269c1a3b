#pragma once

#include <cstdint>

namespace prm::expander {

// One look at the target after the unlock dialog closed (taken every 20 ms on the main thread).
struct RefocusObservation {
    uint64_t elapsedMs = 0;
    bool targetExists = true;
    bool targetInFront = false;
    bool otherInFront = false;         // another window is the foreground (none at all does not count)
    bool focusIsChildOfTarget = true;  // the recorded focus is a child of the target window
    bool answered = false;             // the target answered WM_NULL in time and is not hung
    // The focused window of the target's thread, when it answered.
    enum class Focus : uint8_t { kNone, kRecorded, kOtherChild } focus = Focus::kNone;
};

// Whether the field the abbreviation was typed into has the keyboard again: fed with observations until it
// gives an answer. Three checks in a row with another window in front give up; the recorded focus three times
// in a row, another child focused, or no focus more than four times say yes; from the second check without a
// focus the driver gives the recorded field the focus itself. After 1,500 ms: yes unless another window is in
// front.
class RefocusTracker {
public:
    static constexpr uint64_t kLimitMs = 1500;
    static constexpr uint32_t kIntervalMs = 20;

    enum class Step : uint8_t { kWait, kWaitAndSetFocus, kYes, kNo };
    Step Observe(const RefocusObservation& look);

private:
    int othersInFront_ = 0;
    int recordedInARow_ = 0;
    int withoutFocus_ = 0;
};

}  // namespace prm::expander
