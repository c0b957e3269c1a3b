#include "hotkeys/key_capture.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace prm::hotkeys {
namespace {

constexpr uint32_t kCtrl = 0xA2, kAlt = 0xA4, kShift = 0xA0, kEsc = 0x1B, kD = 0x44, kF1 = 0x70;
constexpr uintptr_t kWindow = 0x1234, kOtherWindow = 0x5678;

class FakeCapturePlatform : public CapturePlatform {
public:
    bool InstallHook() override {
        ++installs;
        hooked = installWorks;
        return installWorks;
    }
    void RemoveHook() override {
        ++removals;
        hooked = false;
    }
    bool IsKeyDown(uint32_t vk) override { return down.count(vk) != 0; }
    void PostResult(uintptr_t target, uint32_t vk, uint32_t mods) override { results.push_back({target, vk, mods}); }
    void PostIdle() override { ++idles; }
    void StartReleaseTimer() override { timer = true; }
    void KillReleaseTimer() override { timer = false; }

    struct Result {
        uintptr_t target;
        uint32_t vk;
        uint32_t mods;
    };
    std::set<uint32_t> down;
    std::vector<Result> results;
    bool installWorks = true;
    bool hooked = false;
    bool timer = false;
    int installs = 0, removals = 0, idles = 0;
};

// A key event: down (true) or up, and whether the hook must swallow it.
struct Event {
    uint32_t vk;
    bool down;
    bool swallowed;
};

class KeyCaptureTest : public ::testing::Test {
protected:
    void Feed(const std::vector<Event>& events) {
        for (size_t i = 0; i < events.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(capture.OnKey(events[i].vk, events[i].down), events[i].swallowed);
        }
    }
    void ExpectOneResult(uint32_t vk, uint32_t mods) {
        ASSERT_EQ(fake.results.size(), 1u);
        EXPECT_EQ(fake.results[0].target, kWindow);
        EXPECT_EQ(fake.results[0].vk, vk);
        EXPECT_EQ(fake.results[0].mods, mods);
    }

    FakeCapturePlatform fake;
    KeyCapture capture{fake};
};

TEST_F(KeyCaptureTest, CtrlAltDGivesDWithBoth) {
    ASSERT_TRUE(capture.Begin(kWindow));
    EXPECT_TRUE(capture.HoldsHotkeys());
    Feed({{kCtrl, true, true}, {kAlt, true, true}, {kCtrl, true, true}, {kD, true, true}});
    ExpectOneResult(kD, 3);
    EXPECT_TRUE(capture.completed());
    EXPECT_FALSE(capture.HoldsHotkeys());  // hotkeys flow again once the key is taken
    // Auto-repeat of the capture's keys is swallowed, other keys pass.
    Feed({{kD, true, true}, {0x41, true, false}, {0x41, false, false}});
    // The releases are swallowed too, after the result as before it; the last one reports idle.
    capture.Finish();
    EXPECT_TRUE(fake.timer);
    EXPECT_TRUE(capture.hooked());
    Feed({{kD, false, true}, {kAlt, false, true}});
    EXPECT_EQ(fake.idles, 0);
    Feed({{kCtrl, false, true}});
    EXPECT_EQ(fake.idles, 1);
    capture.OnIdle();
    EXPECT_FALSE(capture.hooked());
    EXPECT_FALSE(fake.hooked);
    EXPECT_FALSE(fake.timer);
    EXPECT_EQ(fake.results.size(), 1u);
}

TEST_F(KeyCaptureTest, ModifierReleasedBeforeTheKeyNoLongerCounts) {
    ASSERT_TRUE(capture.Begin(kWindow));
    Feed({{kCtrl, true, true}, {kCtrl, false, true}, {kD, true, true}});
    ExpectOneResult(kD, 0);
    capture.Finish();
    EXPECT_TRUE(capture.hooked());  // D is still down
    Feed({{kD, false, true}});
    capture.OnIdle();
    EXPECT_FALSE(capture.hooked());
}

TEST_F(KeyCaptureTest, ShiftHeldBeforeTheStartStillCounts) {
    fake.down = {0x10, kShift};
    ASSERT_TRUE(capture.Begin(kWindow));
    // Its auto-repeat is swallowed; F1 completes with Shift.
    Feed({{kShift, true, true}, {kF1, true, true}});
    ExpectOneResult(kF1, 4);
    // A key held at the start passes its release and then counts no more.
    Feed({{kShift, false, false}, {0x10, false, false}});
    capture.Finish();
    Feed({{kF1, false, true}});
    capture.OnIdle();
    EXPECT_FALSE(capture.hooked());
}

TEST_F(KeyCaptureTest, ModifiersOnlyDeliverNothingAndCancelCleanly) {
    ASSERT_TRUE(capture.Begin(kWindow));
    Feed({{kCtrl, true, true}, {kShift, true, true}, {kShift, false, true}, {kCtrl, false, true}});
    EXPECT_TRUE(fake.results.empty());
    EXPECT_EQ(fake.idles, 0);
    EXPECT_TRUE(capture.HoldsHotkeys());
    // The window's 15-second limit ends it: nothing pressed, so the hook goes at once.
    capture.Finish();
    EXPECT_FALSE(capture.hooked());
    EXPECT_FALSE(fake.timer);
    EXPECT_EQ(fake.removals, 1);
}

TEST_F(KeyCaptureTest, EscAloneAndShiftEscBothDeliverTheirCombination) {
    ASSERT_TRUE(capture.Begin(kWindow));
    Feed({{kEsc, true, true}});
    ExpectOneResult(kEsc, 0);
    capture.Finish();
    Feed({{kEsc, false, true}});
    capture.OnIdle();

    fake.results.clear();
    ASSERT_TRUE(capture.Begin(kWindow));
    Feed({{kShift, true, true}, {kEsc, true, true}});
    ExpectOneResult(kEsc, 4);
}

// The system never sees a swallowed release, so it may go on reporting those keys as down; the next capture must
// not take them for modifiers held at its start.
TEST_F(KeyCaptureTest, SwallowedReleasesDoNotCountAsHeldNextTime) {
    ASSERT_TRUE(capture.Begin(kWindow));
    Feed({{kCtrl, true, true}, {kAlt, true, true}, {kD, true, true}});
    capture.Finish();
    Feed({{kD, false, true}, {kAlt, false, true}, {kCtrl, false, true}});
    capture.OnIdle();
    fake.down = {0x11, kCtrl, 0x12, kAlt};  // stale: what the system still reports
    fake.results.clear();
    ASSERT_TRUE(capture.Begin(kWindow));
    Feed({{kEsc, true, true}});
    ExpectOneResult(kEsc, 0);
    capture.Finish();
    Feed({{kEsc, false, true}});
    capture.OnIdle();

    // Once the key is seen going down again, the system's word counts again.
    ASSERT_TRUE(capture.Begin(kWindow));
    Feed({{kCtrl, true, true}, {kD, true, true}});
    capture.Finish();
    capture.OnReleaseTimer();  // Ctrl and D still held: their releases were never seen
    fake.results.clear();
    fake.down = {0x11, kCtrl};
    ASSERT_TRUE(capture.Begin(kWindow));
    Feed({{kCtrl, true, true}, {0x4B, true, true}});
    ExpectOneResult(0x4B, 2);
}

TEST_F(KeyCaptureTest, KeysHeldTooLongEndByTheReleaseTimer) {
    ASSERT_TRUE(capture.Begin(kWindow));
    Feed({{kCtrl, true, true}, {kD, true, true}});
    capture.Finish();
    EXPECT_TRUE(fake.timer);
    capture.OnReleaseTimer();
    EXPECT_FALSE(capture.hooked());
    EXPECT_FALSE(fake.hooked);
    // With the hook gone no later event reaches it; the capture state is clean for the next one.
    EXPECT_FALSE(capture.OnKey(kD, false));
}

TEST_F(KeyCaptureTest, IdleAndTimerIgnoredWhileTheCaptureRuns) {
    ASSERT_TRUE(capture.Begin(kWindow));
    Feed({{kCtrl, true, true}});
    capture.OnIdle();
    capture.OnReleaseTimer();
    EXPECT_TRUE(capture.hooked());
    EXPECT_TRUE(capture.HoldsHotkeys());
}

TEST_F(KeyCaptureTest, SecondWindowTakesOverAndTheFirstIsCancelled) {
    ASSERT_TRUE(capture.Begin(kWindow));
    Feed({{kCtrl, true, true}});
    ASSERT_TRUE(capture.Begin(kOtherWindow));
    ASSERT_EQ(fake.results.size(), 1u);
    EXPECT_EQ(fake.results[0].target, kWindow);
    EXPECT_EQ(fake.results[0].vk, 0u);
    EXPECT_EQ(fake.removals, 1);
    EXPECT_EQ(fake.installs, 2);
    // The new capture starts clean; Ctrl's pressed mark from the first is gone.
    Feed({{kD, true, true}});
    EXPECT_EQ(fake.results.back().target, kOtherWindow);
    EXPECT_EQ(fake.results.back().mods, 0u);
    // A completed capture is not cancelled when another begins.
    fake.results.clear();
    ASSERT_TRUE(capture.Begin(kWindow));
    EXPECT_TRUE(fake.results.empty());
}

TEST_F(KeyCaptureTest, DestroyedTargetGetsNoResultButKeysStillComplete) {
    ASSERT_TRUE(capture.Begin(kWindow));
    capture.Finish();  // the window gave up (closed, deactivated)
    EXPECT_FALSE(capture.hooked());
    ASSERT_TRUE(capture.Begin(kWindow));
    Feed({{kCtrl, true, true}});
    capture.Finish();  // Ctrl still down: wait for it
    EXPECT_TRUE(capture.hooked());
    Feed({{kD, true, false}, {kD, false, false}, {kCtrl, false, true}});
    EXPECT_TRUE(fake.results.empty());
    capture.OnIdle();
    EXPECT_FALSE(capture.hooked());
}

TEST_F(KeyCaptureTest, HookFailureLeavesNoState) {
    fake.installWorks = false;
    fake.down = {kCtrl};
    EXPECT_FALSE(capture.Begin(kWindow));
    EXPECT_FALSE(capture.hooked());
    EXPECT_EQ(capture.target(), 0u);
    EXPECT_FALSE(capture.HoldsHotkeys());
}

TEST_F(KeyCaptureTest, ShutdownRemovesTheHookWithoutAResult) {
    ASSERT_TRUE(capture.Begin(kWindow));
    Feed({{kCtrl, true, true}});
    capture.EndForShutdown();
    EXPECT_FALSE(capture.hooked());
    EXPECT_TRUE(capture.completed());
    EXPECT_TRUE(fake.results.empty());
    capture.EndForShutdown();  // safe to repeat
    EXPECT_EQ(fake.removals, 1);
}

}  // namespace
}  // namespace prm::hotkeys
