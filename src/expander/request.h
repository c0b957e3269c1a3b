#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "expander/input_events.h"
#include "expander/rules.h"

namespace prm::expander {

// ReqState.state values.
enum class ReqPhase : uint32_t { kNew = 0, kClaimed = 1, kDone = 2, kClosed = 3, kWriting = 4 };
// ReqState.abortCode values.
inline constexpr uint32_t kAbortNone = 0;
inline constexpr uint32_t kAbortFinish = 1;
inline constexpr uint32_t kAbortTimedOut = 2;

// One request that holds the user's input, shared between the monitor and the worker. Every change of `state`
// is an exchange or a compare-and-swap, so whichever side gets there first decides, and the other sees it.
struct ReqState {
    std::atomic<uint32_t> state{static_cast<uint32_t>(ReqPhase::kNew)};
    std::atomic<uint32_t> abortCode{kAbortNone};
    std::atomic<bool> cancelled{false};
    std::atomic<bool> keepHistory{false};
    std::atomic<bool> keyPending{false};
    // The user went on in another Excel cell: the keys held for the old one are dropped at replay.
    std::atomic<bool> dropHeld{false};
    // A writing strategy has taken the swallowed key and not yet settled it (replaced, delivered or given back).
    // Meanwhile the key's place in the user's typing is only known by the held keys behind it, so the monitor
    // keeps holding them, whatever its time-outs say: the strategy's messages are bounded, the wait is too.
    std::atomic<bool> keyTaken{false};
    uint16_t seq = 0;
    uint32_t keyVk = 0;
    uint32_t keyScan = 0;
    uint32_t keyFlags = 0;
    WindowId focus = 0;
    std::u16string keyChars;
    std::u16string typedBefore;

    ReqState() = default;
    ReqState(const ReqState&) = delete;
    ReqState& operator=(const ReqState&) = delete;
    ~ReqState() {
        base::WipeString(keyChars);
        base::WipeString(typedBefore);
    }

    [[nodiscard]] ReqPhase Phase() const { return static_cast<ReqPhase>(state.load()); }
    bool Transition(ReqPhase from, ReqPhase to) {
        uint32_t expected = static_cast<uint32_t>(from);
        return state.compare_exchange_strong(expected, static_cast<uint32_t>(to));
    }
    void Set(ReqPhase to) { state.store(static_cast<uint32_t>(to)); }
};

enum class RequestKind : uint8_t { kReplace = 0, kLockedHit = 2, kAfterUnlock = 3, kCheckWithKey = 4, kCheckText = 5 };

// One job for the worker, copied into the work queue.
struct Request {
    RequestKind kind = RequestKind::kReplace;
    bool warmup = false;
    std::shared_ptr<const RuleSet> ruleSet;
    int64_t englishIndex = -1;
    int64_t hangulIndex = -1;
    bool hangulCandidate = false;
    bool textRuleHit = false;
    // AfterUnlock only: the mode and case rule the abbreviation was detected with, whether the user retypes it,
    // and the UI Automation runtime id of the field it was typed into.
    bool unlockHangul = false;
    bool unlockIgnoreCase = false;
    bool unlockRetype = false;
    std::vector<int32_t> elementId;
    std::u16string typed;
    char16_t lastChar = 0;  // the last typed character (CheckText after a character; 0 after a backspace)
    uint32_t inputCount = 0;
    WindowId foreground = 0;
    WindowId focus = 0;
    uint32_t threadId = 0;
    uint32_t processId = 0;
    uint32_t keyVk = 0;
    uint32_t keyScan = 0;
    uint32_t keyFlags = 0;
    uint16_t seq = 0;
    uint64_t createdTick = 0;
    // A swallowed key's request: milliseconds since the monitor last let a key through (0 when the request's own
    // key went on). After a pause, a field that answers at once has no keys left queued.
    uint64_t quietBeforeMs = 0;
    std::shared_ptr<ReqState> reqState;
    bool claimed = false;
    int phaseDepth = 0;
    bool timedOut = false;
    bool modeSwitchInside = false;

    Request() = default;
    Request(const Request&) = default;
    Request& operator=(const Request&) = default;
    Request(Request&&) noexcept = default;
    Request& operator=(Request&&) noexcept = default;
    ~Request() { base::WipeString(typed); }
};

// The notices the expander's threads post to the main window (their texts live with the main window).
enum class ExpanderNotice : uint32_t {
    kHookFailed = 1,
    kPartialInput = 2,
    kWritingStuck = 4,
    kUnlockedNotReplaced = 3,
    kReplaceTimedOut = 5,
    kUnlockedRetype = 6,
};

// The worker asks the monitor to start holding the user's keys (text-match after a backspace): it posts the
// expected input count and waits a short while; the monitor answers under the mutex and hands over the ReqState
// it created.
enum class HandshakeState : uint8_t { kIdle = 0, kAsked = 1, kStarted = 2, kRefused = 3 };
struct HoldHandshake {
    std::mutex mutex;
    std::condition_variable answered;
    HandshakeState state = HandshakeState::kIdle;
    uint32_t expectedCount = 0;
    std::shared_ptr<ReqState> slot;
};

// What one run's monitor and worker share besides the requests (each start of the expander makes a new one).
struct ExpanderShared {
    std::atomic<uint32_t> inputCounter{0};
    std::atomic<bool> targetLeft{false};
    // The expander is stopping: a swallowed key that cannot go back to its field waits for StopMonitor.
    std::atomic<bool> stopping{false};
    InputTag tag;
    HoldHandshake handshake;
};

}  // namespace prm::expander
