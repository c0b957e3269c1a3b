#include "mini/late_copy_watch.h"

#include <utility>

#include "mini/input_activity.h"
#include "mini/search_rules.h"

namespace prm::mini {

void LateCopyWatch::Start(ClipboardSnapshot snapshot, const SearchTarget& target, uint32_t sequence, bool invalid) {
    platform_.StopLateTimer();
    snapshot_ = std::move(snapshot);
    target_ = target;
    lastSequence_ = sequence;
    pending_ = 0;
    invalid_ = false;
    deadline_ = platform_.Now() + kLateWatchMs;
    running_ = true;
    if (invalid) {
        Invalidate();
    }
    if (!platform_.StartLateTimer()) {
        Stop();
        platform_.ShowNotice(kNoticeLateWatchFailed);
    }
}

void LateCopyWatch::Invalidate() {
    invalid_ = true;
    pending_ = 0;
    snapshot_.Clear();
}

bool LateCopyWatch::InputSeen() {
    bool unverifiable = false;
    return platform_.InputActivitySeen(unverifiable);
}

void LateCopyWatch::Finish(const char16_t* notice) {
    Stop();
    if (notice != nullptr) {
        platform_.ShowNotice(notice);
    }
}

void LateCopyWatch::Tick() {
    if (!running_) {
        return;
    }
    const uint32_t now = platform_.Now();
    if (!invalid_ && (InputSeen() || !platform_.TargetStillCurrent(target_))) {
        // A copy already seen and not yet restored stays on the clipboard from here on: that must be told, not
        // left silent as if the user's content had come back.
        if (pending_ != 0) {
            Finish(kNoticeLateA);
            return;
        }
        Invalidate();
    }
    ClipboardPort& clipboard = platform_.Clipboard();
    const uint32_t sequence = clipboard.SequenceNumber();
    if (sequence != lastSequence_) {
        lastSequence_ = sequence;
        if (OwnerIsTarget(clipboard, target_)) {
            if (invalid_ || (pending_ != 0 && InputSeen())) {
                Finish(kNoticeLateA);
                return;
            }
            pending_ = sequence;
            pendingTick_ = now;
        } else {
            Invalidate();
        }
    }
    if (pending_ != 0 && !invalid_ && now - pendingTick_ >= kCopySettleMs) {
        if (InputSeen() || !platform_.TargetStillCurrent(target_) || !clipboard.IsAvailable(kCfUnicodeText)) {
            Finish(kNoticeLateA);
            return;
        }
        const RestoreResult result = RestoreSnapshot(clipboard, snapshot_, pending_);
        if (result == RestoreResult::kChangedMeanwhile) {
            Finish(kNoticeLateA);
        } else if (result != RestoreResult::kRestored) {
            Finish(kNoticeLateB);
        } else {
            Finish(nullptr);
        }
        return;
    }
    if (TickLater(now, deadline_) || now == deadline_) {
        Stop();
    }
}

void LateCopyWatch::Stop() {
    platform_.StopLateTimer();
    snapshot_.Clear();
    pending_ = 0;
    invalid_ = false;
    running_ = false;
    platform_.StopInputWatch();
}

}  // namespace prm::mini
