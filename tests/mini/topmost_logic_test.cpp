#include "mini/topmost_logic.h"

#include <gtest/gtest.h>

namespace prm::mini {
namespace {

TEST(TopmostLogic, ShellWindowsAreExcludedByExactClass) {
    for (const char16_t* name : {u"Shell_TrayWnd", u"Progman", u"WorkerW", u"Shell_SecondaryTrayWnd"}) {
        EXPECT_TRUE(IsShellWindowClass(name));
    }
    for (const char16_t* name : {u"Notepad", u"shell_traywnd", u"WorkerW2", u""}) {
        EXPECT_FALSE(IsShellWindowClass(name));
    }
}

TEST(TopmostLogic, ToggleDecisions) {
    EXPECT_EQ(DecideToggle(true, true, false), ToggleAction::kRelease);
    EXPECT_EQ(DecideToggle(true, false, false), ToggleAction::kClearForeign);
    EXPECT_EQ(DecideToggle(false, true, false), ToggleAction::kReapply);
    EXPECT_EQ(DecideToggle(false, true, true), ToggleAction::kNone);
    EXPECT_EQ(DecideToggle(false, false, false), ToggleAction::kMakeTopmost);
}

TEST(TopmostLogic, FailureMessageByIntegrity) {
    const uint32_t medium = 0x2000, high = 0x3000;
    EXPECT_EQ(TopmostFailureMessage(true, medium, medium), kTopmostHungMessage);
    EXPECT_EQ(TopmostFailureMessage(true, high, medium), kTopmostHungMessage);
    EXPECT_EQ(TopmostFailureMessage(true, medium, high), kTopmostElevatedMessage);
    EXPECT_EQ(TopmostFailureMessage(false, high, 0), kTopmostElevatedMessage);  // not even queryable
    EXPECT_EQ(TopmostFailureMessage(true, 0, 0), kTopmostHungMessage);          // unreadable tokens count as 0
}

TEST(TopmostLogic, EventDecisions) {
    struct Row {
        const char* name;
        uint32_t event;
        int32_t object;
        int32_t child;
        bool live;
        EventAction action;
    };
    const Row rows[] = {
        {"minimize start", kEventMinimizeStart, 0, 0, true, EventAction::kHideMark},
        {"hide", kEventHide, 0, 0, true, EventAction::kHideMark},
        {"minimize end", kEventMinimizeEnd, 0, 0, true, EventAction::kRaiseMark},
        {"show", kEventShow, 0, 0, true, EventAction::kRaiseMark},
        {"moved", kEventLocationChange, 0, 0, true, EventAction::kMoveMark},
        {"destroyed", kEventDestroy, 0, 0, true, EventAction::kRelease},
        {"renamed", kEventNameChange, 0, 0, true, EventAction::kTitleChanged},
        {"a child's event", kEventDestroy, 0, 5, true, EventAction::kNone},
        {"the caret object", kEventLocationChange, -8, 0, true, EventAction::kNone},
        {"record being released", kEventNameChange, 0, 0, false, EventAction::kNone},
        {"unrelated event", 0x8005, 0, 0, true, EventAction::kNone},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DecideEvent(row.event, row.object, row.child, row.live), row.action);
    }
}

TEST(TitleBurst, TwentyPerBurstAndABurstRestartsAfterTwoSecondsQuiet) {
    TitleBurst burst;
    const uint32_t start = 50000;
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(burst.Allow(start + 50 * i)) << i;
    }
    EXPECT_FALSE(burst.Allow(start + 1000));
    EXPECT_FALSE(burst.Allow(start + 2000));  // not more than 2 s since the burst began: still the same burst
    EXPECT_TRUE(burst.Allow(start + 2001));   // a new burst
    EXPECT_EQ(burst.Count(), 1);
    TitleBurst wrapping;  // the tick counter wrapping round does not stop the renaming
    EXPECT_TRUE(wrapping.Allow(0xFFFFFF00u));
    EXPECT_TRUE(wrapping.Allow(0x00000F00u));
    EXPECT_EQ(wrapping.Count(), 1);
}

TEST(TitleToRestore, OnlyOurExactTitle) {
    EXPECT_EQ(TitleToRestore(u"+ 메모장", u"+ 메모장"), u"메모장");
    EXPECT_EQ(TitleToRestore(u"+ + 제목", u"+ + 제목"), u"+ 제목");
    EXPECT_FALSE(TitleToRestore(u"+ 새 제목", u"+ 메모장"));  // the window renamed itself since
    EXPECT_FALSE(TitleToRestore(u"메모장", u"메모장"));       // never ours to strip
    EXPECT_EQ(TitleToRestore(u"+ ", u"+ "), u"");
}

}  // namespace
}  // namespace prm::mini
