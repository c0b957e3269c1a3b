// The decision whether the field the abbreviation was typed into has the keyboard again after the unlock dialog.
#include "expander/refocus.h"

#include <gtest/gtest.h>

#include <vector>

namespace prm::expander {
namespace {

using Focus = RefocusObservation::Focus;
using Step = RefocusTracker::Step;

RefocusObservation InFront(Focus focus) {
    return RefocusObservation{.targetInFront = true, .answered = true, .focus = focus};
}
RefocusObservation OtherInFront() {
    return RefocusObservation{.otherInFront = true};
}

TEST(RefocusTracker, CountsEachKindOfObservationToItsAnswer) {
    struct Row {
        const char* name;
        std::vector<RefocusObservation> looks;
        std::vector<Step> steps;
    };
    RefocusObservation gone;
    gone.targetExists = false;
    RefocusObservation notChild = InFront(Focus::kNone);
    notChild.focusIsChildOfTarget = false;
    RefocusObservation hung = InFront(Focus::kRecorded);
    hung.answered = false;
    const Row rows[] = {
        {"the target closed", {gone}, {Step::kNo}},
        {"the recorded field three times in a row",
         {InFront(Focus::kRecorded), InFront(Focus::kRecorded), InFront(Focus::kRecorded)},
         {Step::kWait, Step::kWait, Step::kYes}},
        {"a gap restarts the run",
         {InFront(Focus::kRecorded), InFront(Focus::kRecorded), InFront(Focus::kNone), InFront(Focus::kRecorded),
          InFront(Focus::kRecorded), InFront(Focus::kRecorded)},
         {Step::kWait, Step::kWait, Step::kWait, Step::kWait, Step::kWait, Step::kYes}},
        {"another child has the focus", {InFront(Focus::kOtherChild)}, {Step::kYes}},
        {"the recorded focus is not a child of the target", {notChild}, {Step::kYes}},
        {"no focus: set it from the second look, give up waiting after the fifth",
         {InFront(Focus::kNone), InFront(Focus::kNone), InFront(Focus::kNone), InFront(Focus::kNone),
          InFront(Focus::kNone)},
         {Step::kWait, Step::kWaitAndSetFocus, Step::kWaitAndSetFocus, Step::kWaitAndSetFocus, Step::kYes}},
        {"another window in front three times in a row",
         {OtherInFront(), OtherInFront(), OtherInFront()},
         {Step::kWait, Step::kWait, Step::kNo}},
        {"another window in front twice, then the target",
         {OtherInFront(), OtherInFront(), InFront(Focus::kOtherChild)},
         {Step::kWait, Step::kWait, Step::kYes}},
        {"a hung target is only waited for",
         {hung, hung, hung, hung},
         {Step::kWait, Step::kWait, Step::kWait, Step::kWait}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RefocusTracker tracker;
        ASSERT_EQ(row.looks.size(), row.steps.size());
        for (size_t i = 0; i < row.looks.size(); ++i) {
            EXPECT_EQ(tracker.Observe(row.looks[i]), row.steps[i]) << "look " << i;
        }
    }
}

TEST(RefocusTracker, AfterTheTimeLimitOnlyAnotherWindowInFrontSaysNo) {
    RefocusTracker waiting;
    RefocusObservation late = InFront(Focus::kRecorded);
    late.answered = false;
    late.elapsedMs = RefocusTracker::kLimitMs;
    EXPECT_EQ(waiting.Observe(late), Step::kYes);
    RefocusTracker elsewhere;
    RefocusObservation other = OtherInFront();
    other.elapsedMs = RefocusTracker::kLimitMs;
    EXPECT_EQ(elsewhere.Observe(other), Step::kNo);
}

}  // namespace
}  // namespace prm::expander
