#include "mini/clock_areas.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>

namespace prm::mini {
namespace {

using ui::Rect;

TEST(ClockArea, ClockUnitedWithShowDesktopClippedToTheTaskbar) {
    const Rect taskbar{0, 1040, 1920, 1080};
    EXPECT_EQ(ComputeClockArea(taskbar, Rect{1800, 1040, 1900, 1080}, Rect{1910, 1040, 1925, 1080}),
              (Rect{1800, 1040, 1920, 1080}));
    EXPECT_EQ(ComputeClockArea(taskbar, Rect{1800, 1030, 1900, 1080}, std::nullopt), (Rect{1800, 1040, 1900, 1080}));
    EXPECT_FALSE(ComputeClockArea(taskbar, std::nullopt, Rect{1910, 1040, 1920, 1080}));  // no clock, no area
    EXPECT_FALSE(ComputeClockArea(taskbar, Rect{0, 0, 100, 30}, std::nullopt));           // off the taskbar
}

TEST(PickTrayRects, FirstNonEmptyButtonOfEachExactClass) {
    const std::vector<FoundElement> found{
        {u"SystemTray.OmniButton", {0, 0, 0, 0}},  // empty: skipped
        {u"SystemTray.omnibutton", {1, 1, 2, 2}},  // not exactly the class
        {u"SystemTray.OmniButton", {1800, 1040, 1900, 1080}},
        {u"SystemTray.OmniButton", {10, 10, 20, 20}},  // a second clock button: the first counts
        {u"SystemTray.ShowDesktopButton", {1910, 1040, 1920, 1080}},
    };
    const TrayRects rects = PickTrayRects(found);
    EXPECT_EQ(rects.clock, (Rect{1800, 1040, 1900, 1080}));
    EXPECT_EQ(rects.showDesktop, (Rect{1910, 1040, 1920, 1080}));
    EXPECT_FALSE(PickTrayRects({}).clock);
}

TEST(ClockAreaTable, KeepsAtMostEightAndCopiesUnderConcurrentPublishing) {
    ClockAreaTable table;
    table.Publish(std::vector<ClockArea>(12, ClockArea{1, {}, {0, 0, 10, 10}}));
    EXPECT_EQ(table.Copy().size(), kMaxClockAreas);
    table.Clear();
    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        while (!stop.load()) {
            const auto copy = table.Copy();
            torn += copy.empty() || copy.size() == 3 ? 0 : 1;
        }
    });
    for (int i = 0; i < 2000; ++i) {
        table.Publish(i % 2 ? std::vector<ClockArea>(3) : std::vector<ClockArea>{});
    }
    stop = true;
    reader.join();
    EXPECT_EQ(torn.load(), 0);
    std::array<ClockArea, kMaxClockAreas> fixed;
    table.Publish(std::vector<ClockArea>(2, ClockArea{7, {}, {0, 0, 10, 10}}));
    ASSERT_EQ(table.CopyInto(fixed), 2u);
    EXPECT_EQ(fixed[1].taskbar, 7u);
    table.Clear();
    EXPECT_TRUE(table.Copy().empty());
}

TEST(RescanGate, ThrottlesAndBacksOffFromOneSecondToFiveMinutesAndBack) {
    RescanGate gate;
    gate.Enable(0);
    EXPECT_TRUE(gate.Request(5000));
    EXPECT_FALSE(gate.Request(9000));  // still pending
    ASSERT_TRUE(gate.BeginScan());
    gate.ScanDone(false);
    EXPECT_EQ(gate.Interval(), 2000u);
    EXPECT_FALSE(gate.Request(6999));  // within the interval
    EXPECT_TRUE(gate.Request(7000));
    std::vector<uint32_t> intervals;
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(gate.BeginScan());
        gate.ScanDone(false);
        intervals.push_back(gate.Interval());
    }
    EXPECT_EQ(intervals.front(), 4000u);
    EXPECT_EQ(intervals[6], 256000u);
    EXPECT_EQ(intervals[7], 300000u);
    EXPECT_EQ(intervals.back(), 300000u);
    EXPECT_FALSE(gate.Request(7000 + 299999));
    EXPECT_TRUE(gate.Request(7000 + 300000));
    ASSERT_TRUE(gate.BeginScan());
    gate.ScanDone(true);
    EXPECT_EQ(gate.Interval(), 1000u);
    // A forced rescan resets the interval and posts even while one is pending; never while the feature is off.
    gate.ScanDone(false);
    EXPECT_TRUE(gate.Request(400000));
    EXPECT_TRUE(gate.Force(400001));
    EXPECT_EQ(gate.Interval(), 1000u);
    gate.Disable();
    EXPECT_FALSE(gate.Force(500000));
    EXPECT_FALSE(gate.BeginScan());
}

// Taskbars the test moves, resizes, hides or removes, and the window the z-order walk gives for a point.
class FakeDesktop : public ClockLookupPort {
public:
    std::map<uintptr_t, TaskbarNow> taskbars;
    uintptr_t topLevel = 0;
    int rescans = 0;

    TaskbarNow Taskbar(uintptr_t window) override {
        auto it = taskbars.find(window);
        return it == taskbars.end() ? TaskbarNow{} : it->second;
    }
    uintptr_t TopLevelAt(int, int) override { return topLevel; }
    void RequestRescan() override { ++rescans; }
};

TEST(ClockIndexAt, FollowsAMovedTaskbarAndPassesACoveredClock) {
    const Rect bar1{0, 1040, 1920, 1080};
    const Rect bar2{1920, 1040, 3840, 1080};
    const std::vector<ClockArea> areas{{11, bar1, {1800, 1040, 1920, 1080}}, {22, bar2, {3720, 1040, 3840, 1080}}};
    struct Row {
        const char* name;
        TaskbarNow first;
        uintptr_t topLevel;
        int x, y;
        int index;
        int rescans;
    };
    const TaskbarNow here{true, true, true, bar1};
    const TaskbarNow movedUp{true, true, true, {0, 0, 1920, 40}};
    const TaskbarNow resized{true, true, true, {0, 1000, 1920, 1080}};
    const TaskbarNow hidden{true, true, false, bar1};
    const TaskbarNow gone{};
    const Row rows[] = {
        {"on the first clock", here, 11, 1850, 1060, 0, 0},
        {"beside it", here, 11, 1700, 1060, -1, 0},
        {"covered by a menu", here, 999, 1850, 1060, -1, 0},
        {"taskbar moved to the top", movedUp, 11, 1850, 20, 0, 0},
        {"old place after the move", movedUp, 11, 1850, 1060, -1, 0},
        {"taskbar resized: rescan, second clock still works", resized, 22, 3800, 1060, 1, 1},
        {"taskbar gone", gone, 11, 1850, 1060, -1, 1},
        {"hidden taskbar", hidden, 11, 1850, 1060, -1, 0},
        {"the second monitor's clock", here, 22, 3800, 1060, 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeDesktop desk;
        desk.taskbars[11] = row.first;
        desk.taskbars[22] = TaskbarNow{true, true, true, bar2};
        desk.topLevel = row.topLevel;
        EXPECT_EQ(ClockIndexAt(areas, row.x, row.y, desk), row.index);
        EXPECT_EQ(desk.rescans, row.rescans);
    }
    FakeDesktop none;
    EXPECT_EQ(ClockIndexAt({}, 1850, 1060, none), -1);
    EXPECT_EQ(none.rescans, 1);  // an empty table asks for a scan
}

TEST(HoverIndexAt, AreasGrowByTwoPixels) {
    const std::vector<ClockArea> areas{{11, {}, {100, 100, 200, 140}}, {22, {}, {300, 100, 400, 140}}};
    EXPECT_EQ(HoverIndexAt(areas, 98, 98), 0);
    EXPECT_EQ(HoverIndexAt(areas, 97, 120), -1);
    EXPECT_EQ(HoverIndexAt(areas, 201, 141), 0);
    EXPECT_EQ(HoverIndexAt(areas, 350, 120), 1);
    EXPECT_EQ(HoverIndexAt({}, 350, 120), -1);
}

struct FakeWindow {
    WindowFacts facts;
    bool faded = false;
    bool tooltip = false;
    bool cloaked = false;
};
class FakeZOrder : public ZOrderPort {
public:
    std::vector<FakeWindow> windows;  // top first; handles are index + 1
    int factsAsked = 0;
    uintptr_t First() override { return windows.empty() ? 0 : 1; }
    uintptr_t Next(uintptr_t w) override { return w < windows.size() ? w + 1 : 0; }
    WindowFacts Facts(uintptr_t w) override {
        ++factsAsked;
        return windows[w - 1].facts;
    }
    bool FadedOut(uintptr_t w) override { return windows[w - 1].faded; }
    bool IsTooltip(uintptr_t w) override { return windows[w - 1].tooltip; }
    bool Cloaked(uintptr_t w) override { return windows[w - 1].cloaked; }
};

TEST(TopLevelAt, SkipsWhatDoesNotTakeThePointer) {
    const Rect all{0, 0, 1000, 1000};
    FakeZOrder z;
    z.windows = {
        {{false, false, all}},                     // hidden
        {{true, true, all}},                       // click-through (our own mark)
        {{true, false, {0, 0, 10, 10}}},           // elsewhere
        {{true, false, all}, true},                // faded out
        {{true, false, all}, false, true},         // tooltip
        {{true, false, all}, false, false, true},  // cloaked
        {{true, false, all}},                      // the answer
        {{true, false, all}},
    };
    EXPECT_EQ(TopLevelAt(z, 500, 500), 7u);
    EXPECT_EQ(TopLevelAt(z, 5, 5), 3u);
    FakeZOrder empty;
    EXPECT_EQ(TopLevelAt(empty, 5, 5), 0u);
    FakeZOrder endless;
    endless.windows.assign(5000, FakeWindow{{true, false, {0, 0, 1, 1}}});
    EXPECT_EQ(TopLevelAt(endless, 500, 500), 0u);
    EXPECT_EQ(endless.factsAsked, kMaxZOrderWalk);
    EXPECT_TRUE(IsTooltipClass(u"tooltips_class32"));
    EXPECT_TRUE(IsTooltipClass(u"Tooltips_Class32"));
    EXPECT_FALSE(IsTooltipClass(u"tooltips_class"));
}

TEST(AccumulateWheel, NotchesRemaindersPausesAndReversals) {
    struct Step {
        int delta;
        uint32_t at;
        int notches;
        int remainder;
    };
    struct Row {
        const char* name;
        std::vector<Step> steps;
    };
    const Row rows[] = {
        {"one notch", {{120, 1000, 1, 0}}},
        {"half then half within 600 ms", {{60, 1000, 0, 60}, {60, 1500, 1, 0}}},
        {"half then half after a pause", {{60, 1000, 0, 60}, {60, 1601, 0, 60}}},
        {"down right after up drops the carried part", {{90, 1000, 0, 90}, {-60, 1100, 0, -60}}},
        {"fast wheel", {{3600, 1000, 30, 0}}},
        {"down notches", {{-240, 1000, -2, 0}, {-200, 1200, -1, -80}, {-40, 1300, -1, 0}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WheelState state;
        for (const Step& step : row.steps) {
            EXPECT_EQ(AccumulateWheel(state, step.delta, step.at), step.notches);
            EXPECT_EQ(state.remainder, step.remainder);
        }
    }
}

}  // namespace
}  // namespace prm::mini
