#include "mini/key_strokes.h"

#include <gtest/gtest.h>

#include <set>

namespace prm::mini {
namespace {

TEST(KeyStrokes, MuteCaptureAndNudgeLists) {
    EXPECT_EQ(MuteStrokes(), (std::vector<KeyStroke>{{0xAD, kKeyExtended}, {0xAD, kKeyExtended | kKeyUp}}));
    EXPECT_EQ(CaptureStrokes(), (std::vector<KeyStroke>{{0x5B, kKeyExtended},
                                                        {0xA0, 0},
                                                        {0x53, 0},
                                                        {0x53, kKeyUp},
                                                        {0xA0, kKeyUp},
                                                        {0x5B, kKeyExtended | kKeyUp}}));
    EXPECT_EQ(NudgeStrokes(), (std::vector<KeyStroke>{{0xE8, 0}, {0xE8, kKeyUp}}));
}

TEST(KeyStrokes, VolumeStepsPerNotchClampedAtTwenty) {
    struct Row {
        const char* name;
        int notches;
        uint32_t vk;
        size_t events;
    };
    for (const Row& row : {Row{"one up", 1, 0xAF, 2}, Row{"three down", -3, 0xAE, 6}, Row{"30 up", 30, 0xAF, 40},
                           Row{"25 down", -25, 0xAE, 40}, Row{"none", 0, 0, 0}}) {
        SCOPED_TRACE(row.name);
        const auto strokes = VolumeStrokes(row.notches);
        ASSERT_EQ(strokes.size(), row.events);
        for (size_t i = 0; i < strokes.size(); ++i) {
            EXPECT_EQ(strokes[i].vk, row.vk);
            EXPECT_EQ(strokes[i].flags, i % 2 == 0 ? kKeyExtended : kKeyExtended | kKeyUp);
        }
    }
}

// Keys held until a given time on a clock that only the waits advance.
class FakeKeys : public ModifierPort {
public:
    std::set<uint32_t> down;
    uint32_t releaseAt = 0;  // all keys go up once the clock reaches this (0: never)
    uint32_t now = 0;
    int nudges = 0;
    int polls = 0;
    std::vector<uint32_t> waits;

    bool IsDown(uint32_t vk) override {
        if (vk == kWatchedModifiers[0]) {
            ++polls;
        }
        if (releaseAt != 0 && now >= releaseAt) {
            return false;
        }
        return down.count(vk) != 0;
    }
    void SendNudge() override { ++nudges; }
    void Wait(uint32_t ms) override {
        waits.push_back(ms);
        now += ms;
    }
};

TEST(WaitModifiersReleased, NudgesOnlyForAltOrWinAndGivesUpAtOneAndAHalfSeconds) {
    struct Row {
        const char* name;
        std::set<uint32_t> down;
        uint32_t releaseAt;
        bool released;
        int nudges;
        int polls;
    };
    const Row rows[] = {
        {"nothing held", {}, 0, true, 0, 1},
        {"Ctrl held briefly", {0xA2}, 200, true, 0, 21},
        {"left Alt held briefly", {0xA4}, 50, true, 1, 6},
        {"right Win held", {0x5C}, 100, true, 1, 11},
        {"right Shift held for good", {0xA1}, 0, false, 0, 151},
        {"Alt held for good", {0xA5}, 0, false, 1, 151},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeKeys keys;
        keys.down = row.down;
        keys.releaseAt = row.releaseAt;
        EXPECT_EQ(WaitModifiersReleased(keys), row.released);
        EXPECT_EQ(keys.nudges, row.nudges);
        EXPECT_EQ(keys.polls, row.polls);
        for (uint32_t ms : keys.waits) {
            EXPECT_EQ(ms, 10u);
        }
    }
}

}  // namespace
}  // namespace prm::mini
