#include "mini/input_activity.h"

#include <gtest/gtest.h>

#include "mini/search_fakes.h"

namespace prm::mini {
namespace {

TEST(InputActivity, SeenOrUnverifiable) {
    struct Row {
        const char* name;
        bool active;
        uint32_t count;
        bool readable;
        uint32_t lastHook;
        uint32_t lastInput;
        // What the hooks do during the 30 ms re-check.
        uint32_t countAfterWait;
        uint32_t lastHookAfterWait;
        bool seen;
        bool unverifiable;
        int waits;
    };
    const Row rows[] = {
        {"watch not active", false, 0, true, 500, 500, 0, 500, true, true, 0},
        {"a key or click counted", true, 1, true, 500, 900, 1, 900, true, false, 0},
        {"last input not readable", true, 0, false, 500, 500, 0, 500, true, true, 0},
        {"no input after the hooks' last event", true, 0, true, 500, 500, 0, 500, false, false, 0},
        {"last input earlier than the hooks' event", true, 0, true, 500, 400, 0, 500, false, false, 0},
        {"stamped just after the hooks ran (Wine)", true, 0, true, 500, 500 + kLastInputSlackMs, 0, 500, false, false,
         0},
        {"hook catches up with an uncounted event", true, 0, true, 500, 560, 0, 560, false, false, 1},
        {"hook catches up with a key press", true, 0, true, 500, 560, 1, 560, true, false, 1},
        {"input the hooks never saw", true, 0, true, 500, 521, 0, 500, true, true, 1},
        {"across the tick wrap: no input", true, 0, true, 5, 0xFFFFFFF0u, 0, 5, false, false, 0},
        {"across the tick wrap: unseen input", true, 0, true, 0xFFFFFFF0u, 50, 0, 0xFFFFFFF0u, true, true, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        InputWatchState state;
        state.watchActive = row.active;
        state.inputCount = row.count;
        state.lastHookTime = row.lastHook;
        state.watchUnverifiable = !row.unverifiable;  // the answer must set it either way
        testing::FakeInputSource source;
        source.readable = row.readable;
        source.lastInput = row.lastInput;
        source.duringWait = [&] {
            state.inputCount = row.countAfterWait;
            state.lastHookTime = row.lastHookAfterWait;
        };
        EXPECT_EQ(InputActivitySeen(state, source), row.seen);
        EXPECT_EQ(state.watchUnverifiable.load(), row.unverifiable);
        EXPECT_EQ(source.waits, row.waits);
    }
}

TEST(InputActivity, WhatTheHooksCount) {
    constexpr uint64_t kOwn = 0x1234ABCD00010000ull;
    struct Row {
        const char* name;
        uint32_t message;
        bool injected;
        uint64_t extra;
        bool counts;
    };
    const Row rows[] = {
        {"user key", kMsgKeyDown, false, 0, true},
        {"user system key", kMsgSysKeyDown, false, 0, true},
        {"key up", 0x0101, false, 0, false},
        {"system key up", 0x0105, false, 0, false},
        {"our own Ctrl+C", kMsgKeyDown, true, kOwn, false},
        {"our tag without the injected flag", kMsgKeyDown, false, kOwn, true},
        {"another program's injected key", kMsgKeyDown, true, 0, true},
        {"another kind of the same tag", kMsgKeyDown, true, kOwn + 0x10000, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(KeyCountsAsInput(row.message, row.injected, row.extra, kOwn), row.counts);
    }
    // Without a tag of our own nothing is excused.
    EXPECT_TRUE(KeyCountsAsInput(kMsgKeyDown, true, 0, 0));
    for (uint32_t message : {kMsgLButtonDown, kMsgRButtonDown, kMsgMButtonDown, kMsgXButtonDown}) {
        EXPECT_TRUE(MouseCountsAsInput(message));
    }
    for (uint32_t message : {0x0200u, 0x0202u, 0x020Au, 0x020Eu}) {  // move, up, wheels
        EXPECT_FALSE(MouseCountsAsInput(message));
    }
}

}  // namespace
}  // namespace prm::mini
