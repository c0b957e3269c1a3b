// The input watch's shared state on real threads (run under ThreadSanitizer too): a hook thread records events
// while the user-interface thread asks whether input was seen.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "mini/input_activity.h"

namespace prm::mini {
namespace {

constexpr uint64_t kOwn = 0x0BADC0DE00010000ull;

// The system's side: the last-input time stamped as each event is queued, before its hook runs.
class SystemClock final : public InputActivitySource {
public:
    std::atomic<uint32_t> lastInput{0};
    bool LastInputTime(uint32_t& tick) override {
        tick = lastInput.load();
        return true;
    }
    void Wait(uint32_t) override { std::this_thread::yield(); }
};

TEST(InputActivityThreads, OwnKeysNeverCountForeignKeysAlways) {
    InputWatchState state;
    state.ownKeysExtra = kOwn;
    state.lastHookTime = 1000;
    state.watchActive = true;
    SystemClock system;
    system.lastInput = 1000;

    std::atomic<bool> foreignSent{false};
    std::thread hooks([&] {
        for (uint32_t tick = 1001; tick < 21001; ++tick) {
            system.lastInput.store(tick);
            NoteKeyEvent(state, kMsgKeyDown, true, kOwn, tick);
            NoteMouseEvent(state, 0x0200, tick);  // a move: not input
        }
        foreignSent = true;  // before the event, so the asking side never sees it counted unannounced
        system.lastInput.store(30000);
        NoteKeyEvent(state, kMsgKeyDown, false, 0, 30000);
    });
    // While only the search's own keys and mouse moves pass, input is never reported as seen (an event stamped
    // but not yet hooked could only ever read as unverifiable, and stays within the slack here).
    bool countedEarly = false;
    while (true) {
        const bool counted = InputActivitySeen(state, system) && !state.watchUnverifiable.load();
        // Read after asking: a count the answer saw was announced before it was made.
        const bool announced = foreignSent.load();
        if (counted && !announced) {
            countedEarly = true;
        }
        if (announced) {
            break;
        }
    }
    hooks.join();
    EXPECT_FALSE(countedEarly);
    EXPECT_TRUE(InputActivitySeen(state, system));
    EXPECT_FALSE(state.watchUnverifiable.load());
    EXPECT_EQ(state.inputCount.load(), 1u);
}

}  // namespace
}  // namespace prm::mini
