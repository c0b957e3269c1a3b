#include <algorithm>
#include <vector>

#include "expander/monitor.h"

namespace prm::expander {

// Only the real foreground and focus count here: a click inside the field cancels the replacement (`cancelled`,
// `targetLeft`), but the keys typed before it were typed for the field that still has the focus.
bool Monitor::HoldTargetCurrent() {
    if (platform_.Foreground() != holdForeground_) {
        return false;
    }
    // A thread that reports no focus for a moment (Wine does while the target is busy with a burst of input) has
    // not moved it: only a focus reported elsewhere means the user left the field.
    const WindowId focus = platform_.FocusOfThread(holdThread_);
    return focus == 0 || platform_.SameField(holdFocus_, focus);
}

void Monitor::StopHolding() {
    holding_ = false;
    if (timerRunning_) {
        timerRunning_ = false;
        platform_.SetHoldTimer(false);
    }
}

void Monitor::BuildInputs(std::vector<InputEvent>& inputs, bool tagged, bool dropStale) {
    const bool targetCurrent = !dropStale || (HoldTargetCurrent() && !(reqState_ && reqState_->dropHeld.load()));
    const uint64_t extra = tagged ? shared_.tag.Make(TagKind::kReplayedKey, replayBatch_) : 0;
    // Virtual keys whose key-down was dropped: their next key-up goes with it.
    std::vector<uint32_t> droppedDowns;
    for (const HeldKey& key : held_) {
        const bool up = (key.flags & kHookUp) != 0;
        if (!up && key.forSameTarget && !targetCurrent) {
            droppedDowns.push_back(key.vk);
            continue;
        }
        if (up) {
            auto dropped = std::find(droppedDowns.begin(), droppedDowns.end(), key.vk);
            if (dropped != droppedDowns.end()) {
                droppedDowns.erase(dropped);
                continue;
            }
        }
        inputs.push_back(KeyInput(key.vk, key.scan, key.flags, up, extra));
    }
}

void Monitor::ReplayHeld() {
    if (requestPending_ || replayInFlight_) {
        return;
    }
    if (held_.empty()) {
        StopHolding();
        return;
    }
    replayBatch_ = static_cast<uint16_t>(replayBatch_ + 1);
    InputList inputs;
    BuildInputs(inputs.events, true, true);
    inputs.events.push_back(
        VirtualKeyInput(kVkMarker, 0, true, false, shared_.tag.Make(TagKind::kReplayEnd, replayBatch_)));
    held_.clear();
    reinsertPos_ = 0;
    lateCount_ = 0;
    replayInFlight_ = true;
    holdStart_ = platform_.NowMs();
    replayProgress_ = holdStart_;
    // Everything is settled before sending: the replayed keys may come back through the hook before SendInput
    // returns, and they must find the state of a batch in flight.
    if (platform_.SendInput(inputs.events) < inputs.events.size()) {
        replayInFlight_ = false;
        StopHolding();
    }
}

void Monitor::SendDeferred() {
    for (const uint16_t batch : platform_.FlushDeferredSends()) {
        OnReplayRefused(batch);
    }
}

void Monitor::OnReplayRefused(uint16_t batch) {
    if (replayInFlight_ && batch == replayBatch_) {
        replayInFlight_ = false;
        StopHolding();
    }
}

void Monitor::OnHoldTimer() {
    if (!holding_) {
        if (timerRunning_) {
            timerRunning_ = false;
            platform_.SetHoldTimer(false);
        }
        return;
    }
    const uint64_t now = platform_.NowMs();
    const uint64_t elapsed = now - holdStart_;
    // A batch whose keys keep coming back is slow, not lost. Releasing it would send what is held behind keys of
    // the batch that are still on their way, and those would overtake it.
    const bool batchMoving = replayInFlight_ && now - replayProgress_ <= kReleaseAfterMs;
    if (elapsed <= kReleaseAfterMs || (batchMoving && !requestPending_)) {
        return;
    }
    if (requestPending_ && !FinishFromMonitor(elapsed > kForceAfterMs)) {
        if (elapsed <= kAbortWritingAfterMs || !reqState_ || reqState_->Phase() != ReqPhase::kWriting) {
            return;
        }
        reqState_->abortCode.store(kAbortTimedOut);
        DeliverPendingKey();
        if (reqState_->keyTaken.load()) {
            // The worker has the swallowed key in hand: it either gives it back (delivered above at the next
            // tick, ahead of the held keys) or settles it. Releasing now would let the keys typed after it
            // overtake it, and the worker's selection, made from what the field showed, land among them.
            return;
        }
        platform_.PostNotice(ExpanderNotice::kWritingStuck);
    }
    if (batchMoving) {
        // The request is over; the rest of the batch keeps being held in place behind what it gave back, and the
        // batch's own end marker replays it all.
        requestPending_ = false;
        ClearHistory();
        return;
    }
    rematchHold_ = false;
    replayInFlight_ = false;
    requestPending_ = false;
    ClearHistory();
    ReplayHeld();
}

bool Monitor::FinishFromMonitor(bool force) {
    if (!reqState_) {
        return true;
    }
    if (reqState_->Transition(ReqPhase::kNew, ReqPhase::kClosed)) {
        DeliverPendingKey();
        return true;
    }
    switch (reqState_->Phase()) {
        case ReqPhase::kClaimed:
            if (force && reqState_->Transition(ReqPhase::kClaimed, ReqPhase::kClosed)) {
                DeliverPendingKey();
                return true;
            }
            return false;
        case ReqPhase::kWriting:
            if (force) {
                uint32_t none = kAbortNone;
                reqState_->abortCode.compare_exchange_strong(none, kAbortFinish);
            }
            return false;
        case ReqPhase::kClosed:
            DeliverPendingKey();
            return true;
        case ReqPhase::kDone:
            return true;
        default:
            return false;
    }
}

void Monitor::DeliverPendingKey() {
    if (!reqState_ || !reqState_->keyPending.exchange(false)) {
        return;
    }
    // After a click the caret may stand elsewhere: the key goes back only behind the text it followed.
    if (!reqState_->cancelled.load() && !shared_.targetLeft.load() && HoldTargetCurrent()) {
        held_.push_front(HeldKey{reqState_->keyVk, reqState_->keyScan, reqState_->keyFlags & kHookExtended, true});
        ++reinsertPos_;
        return;
    }
    RedeliverJob job(reqState_->focus, reqState_->keyChars, reqState_->typedBefore);
    if (shared_.stopping.load()) {
        stoppingJobs_.push_back(std::move(job));
        return;
    }
    (void)platform_.PostRedeliver(job);
}

void Monitor::CloseCurrentRequest() {
    if (reqState_) {
        if (!reqState_->Transition(ReqPhase::kNew, ReqPhase::kClosed)) {
            (void)reqState_->Transition(ReqPhase::kClaimed, ReqPhase::kClosed);
        }
        if (reqState_->Phase() == ReqPhase::kClosed) {
            DeliverPendingKey();
        }
        reqState_.reset();
    }
}

bool Monitor::BeginShutdownReplay() {
    // A batch the hook queued before the stop's quit message holds keys typed before anything still held: it
    // goes first.
    SendDeferred();
    if (held_.empty()) {
        return false;
    }
    shutdownReplay_ = true;
    rematchHold_ = false;
    replayInFlight_ = false;
    requestPending_ = false;
    holding_ = true;
    ReplayHeld();
    return true;
}

void Monitor::FlushHeldUntagged() {
    if (held_.empty()) {
        return;
    }
    InputList inputs;
    BuildInputs(inputs.events, false, false);
    held_.clear();
    (void)platform_.SendInput(inputs.events);
}

void Monitor::Reset() {
    StopHolding();
    rematchHold_ = false;
    replayInFlight_ = false;
    requestPending_ = false;
    shutdownReplay_ = false;
    held_.clear();
    reinsertPos_ = 0;
    lateCount_ = 0;
    reqState_.reset();
    ClearHistory();
    digester_.Stop();
    ruleSet_.reset();
}

}  // namespace prm::expander
