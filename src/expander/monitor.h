#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "expander/input_events.h"
#include "expander/key_state_tracker.h"
#include "expander/locked_match.h"
#include "expander/matcher.h"
#include "expander/monitor_platform.h"
#include "expander/request.h"
#include "expander/rules.h"
#include "expander/typing_history.h"

namespace prm::expander {

// One held keyboard event.
struct HeldKey {
    uint32_t vk = 0;
    uint32_t scan = 0;
    uint32_t flags = 0;  // hook flags; kHookUp marks a key-up
    bool forSameTarget = false;
};

// The input monitor's decisions: the key handler, the typing history, holding the user's keys while a request
// runs and replaying them in order afterwards, and the hold timer. It lives on the monitor thread and is fed by
// the hook procedures and the thread's messages; everything it needs of the system comes through the platform, so
// it runs in tests without hooks or windows.
class Monitor {
public:
    static constexpr uint64_t kReleaseAfterMs = 4000;
    static constexpr uint64_t kForceAfterMs = 15000;
    static constexpr uint64_t kAbortWritingAfterMs = 30000;

    Monitor(MonitorPlatform& platform, ExpanderShared& shared);
    Monitor(const Monitor&) = delete;
    Monitor& operator=(const Monitor&) = delete;
    ~Monitor();

    // The keyboard hook: true swallows the event.
    [[nodiscard]] bool OnKey(const KeyEvent& event);
    // The mouse hook, for a button-down message (every mouse event is passed on).
    void OnMouseButtonDown();
    void OnHoldTimer();
    // Thread messages.
    void OnRuleSet(std::shared_ptr<const RuleSet> ruleSet);
    void OnRequestDone(uint16_t seq);
    // The worker's hold request (text-match): refused while holding or when a key arrived since the count.
    void OnHoldRequest(uint32_t expectedCount);
    void OnMonitorShutdown();
    // The thread's loop sends what the hook procedure queued (see MonitorPlatform::SendInput). A replay batch
    // that then inserted fewer inputs than built ends holding, as when the send fails at once.
    void SendDeferred();
    void OnReplayRefused(uint16_t batch);

    // Stopping, in order: close the current request, replay what is held (pump until ShutdownReplayDone, at most
    // 1 s), then after the hooks are gone send the rest untagged and forget everything.
    void CloseCurrentRequest();
    [[nodiscard]] bool BeginShutdownReplay();
    [[nodiscard]] bool ShutdownReplayDone() const { return !holding_ && !replayInFlight_; }
    void EndShutdownReplay() { shutdownReplay_ = false; }
    void FlushHeldUntagged();
    void Reset();

    // Re-delivery jobs collected while the expander is stopping; StopMonitor carries them out.
    [[nodiscard]] std::vector<RedeliverJob> TakeStoppingJobs() { return std::move(stoppingJobs_); }

    // For tests and the thread's shutdown.
    [[nodiscard]] const TypingHistory& History() const { return history_; }
    [[nodiscard]] bool Holding() const { return holding_; }
    [[nodiscard]] bool RequestPending() const { return requestPending_; }
    [[nodiscard]] bool ReplayInFlight() const { return replayInFlight_; }
    [[nodiscard]] size_t HeldCount() const { return held_.size(); }
    [[nodiscard]] uint16_t RequestSeq() const { return requestSeq_; }
    [[nodiscard]] const std::shared_ptr<ReqState>& CurrentReqState() const { return reqState_; }
    void SetRequestSeqForTest(uint16_t seq) { requestSeq_ = seq; }

private:
    struct SwallowedKey {
        uint32_t vk = 0;
        uint32_t scan = 0;
        uint32_t flags = 0;
        std::u16string_view keyChars;
        std::u16string_view typedBefore;
    };

    // The hook's answer before the key state tracker sees the event: true swallows it.
    bool Decide(const KeyEvent& event);
    bool HandleKey(const KeyEvent& event, bool replayed);
    bool HandleCharacters(const KeyEvent& event, const KeyTarget& target, const Modifiers& modifiers, bool replayed);
    void DetectLockedHit(const KeyTarget& target, std::u16string_view keyChars);
    void EnqueueCheckText(const KeyTarget& target, char16_t lastChar);
    bool RequestCheckWithKey(const KeyEvent& event,
                             const KeyTarget& target,
                             std::u16string_view keyChars,
                             bool replayed);
    bool RequestReplacement(const KeyEvent& event,
                            const KeyTarget& target,
                            const MatchResult& match,
                            std::u16string_view keyChars,
                            bool replayed);
    uint16_t BeginHold(const KeyTarget& target, bool replayed, const SwallowedKey* key);
    // Where a held event goes: behind everything; at the reinsert position (the rest of the batch in flight, after
    // one of its keys started a request); or behind those and before the user's own keys (the late rest of an
    // older batch, whose first keys went out in the newer batch).
    enum class HoldAt : uint8_t { kEnd, kReinsert, kLateBatch };
    void HoldEvent(const KeyEvent& event, HoldAt at);
    [[nodiscard]] bool HoldTargetCurrent();
    void ReplayHeld();
    void BuildInputs(std::vector<InputEvent>& inputs, bool tagged, bool dropStale);
    [[nodiscard]] bool FinishFromMonitor(bool force);
    void DeliverPendingKey();
    void ClearHistory() { history_.Clear(); }
    void StopHolding();

    MonitorPlatform& platform_;
    ExpanderShared& shared_;
    std::shared_ptr<const RuleSet> ruleSet_;
    CheckDigester digester_;  // the monitor thread's digest key for a locked set
    TypingHistory history_;
    KeyStateTracker keyState_;
    uint64_t lastPassedKeyMs_ = 0;  // when a key-down last went through the hook
    WindowId lastFocus_ = 0;

    bool holding_ = false;
    bool requestPending_ = false;
    bool rematchHold_ = false;
    bool replayInFlight_ = false;
    bool shutdownReplay_ = false;
    bool timerRunning_ = false;
    WindowId holdForeground_ = 0;
    WindowId holdFocus_ = 0;
    uint32_t holdThread_ = 0;
    uint64_t holdStart_ = 0;
    uint64_t replayProgress_ = 0;  // when the batch in flight last showed a key
    uint16_t requestSeq_ = 0;
    uint16_t replayBatch_ = 0;
    size_t reinsertPos_ = 0;
    size_t lateCount_ = 0;  // late keys of older batches held behind reinsertPos_
    std::deque<HeldKey> held_;
    std::shared_ptr<ReqState> reqState_;
    std::vector<RedeliverJob> stoppingJobs_;
};

}  // namespace prm::expander
