#include "expander/refocus.h"

namespace prm::expander {

RefocusTracker::Step RefocusTracker::Observe(const RefocusObservation& look) {
    if (!look.targetExists) {
        return Step::kNo;
    }
    othersInFront_ = look.otherInFront ? othersInFront_ + 1 : 0;
    if (othersInFront_ >= 3) {
        return Step::kNo;
    }
    if (look.elapsedMs >= kLimitMs) {
        return look.otherInFront ? Step::kNo : Step::kYes;
    }
    if (!look.targetInFront) {
        return Step::kWait;
    }
    if (!look.focusIsChildOfTarget) {
        return Step::kYes;
    }
    if (!look.answered) {
        return Step::kWait;
    }
    switch (look.focus) {
        case RefocusObservation::Focus::kRecorded:
            return ++recordedInARow_ >= 3 ? Step::kYes : Step::kWait;
        case RefocusObservation::Focus::kOtherChild:
            return Step::kYes;
        case RefocusObservation::Focus::kNone:
        default:
            recordedInARow_ = 0;
            if (++withoutFocus_ > 4) {
                return Step::kYes;
            }
            return withoutFocus_ >= 2 ? Step::kWaitAndSetFocus : Step::kWait;
    }
}

}  // namespace prm::expander
