#include "mini/input_activity.h"

namespace prm::mini {

namespace {

bool EscapedHooks(uint32_t lastInput, const InputWatchState& state) {
    return TickLater(lastInput, state.lastHookTime.load() + kLastInputSlackMs);
}

bool Answer(InputWatchState& state, bool seen, bool unverifiable) {
    state.watchUnverifiable.store(unverifiable);
    return seen;
}

}  // namespace

bool InputActivitySeen(InputWatchState& state, InputActivitySource& source) {
    if (!state.watchActive.load()) {
        return Answer(state, true, true);
    }
    if (state.inputCount.load() > 0) {
        return Answer(state, true, false);
    }
    uint32_t lastInput = 0;
    if (!source.LastInputTime(lastInput)) {
        return Answer(state, true, true);
    }
    if (!EscapedHooks(lastInput, state)) {
        return Answer(state, false, false);
    }
    // The hook may simply not have run yet for the newest event: give it a moment before calling it unseen.
    source.Wait(kInputRecheckMs);
    if (state.inputCount.load() > 0) {
        return Answer(state, true, false);
    }
    if (!EscapedHooks(lastInput, state)) {
        return Answer(state, false, false);
    }
    return Answer(state, true, true);
}

bool KeyCountsAsInput(uint32_t message, bool injected, uint64_t extra, uint64_t ownKeysExtra) {
    if (message != kMsgKeyDown && message != kMsgSysKeyDown) {
        return false;
    }
    return !(injected && ownKeysExtra != 0 && extra == ownKeysExtra);
}

bool MouseCountsAsInput(uint32_t message) {
    return message == kMsgLButtonDown || message == kMsgRButtonDown || message == kMsgMButtonDown ||
           message == kMsgXButtonDown;
}

void NoteKeyEvent(InputWatchState& state, uint32_t message, bool injected, uint64_t extra, uint32_t seenAt) {
    state.lastHookTime.store(seenAt);
    if (KeyCountsAsInput(message, injected, extra, state.ownKeysExtra.load())) {
        state.inputCount.fetch_add(1);
    }
}

void NoteMouseEvent(InputWatchState& state, uint32_t message, uint32_t seenAt) {
    state.lastHookTime.store(seenAt);
    if (MouseCountsAsInput(message)) {
        state.inputCount.fetch_add(1);
    }
}

}  // namespace prm::mini
