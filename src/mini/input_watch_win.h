#pragma once

#include <windows.h>

#include <cstdint>

#include "base/handle_win.h"
#include "mini/input_activity.h"

namespace prm::mini {

// The search's input watch: a thread of its own whose low-level keyboard and mouse hooks count the user's key
// and button presses while a copy is under way and while the late-copy watch runs. Started and stopped on the
// user-interface thread; one at a time.
class InputWatch {
public:
    InputWatch() = default;
    InputWatch(const InputWatch&) = delete;
    InputWatch& operator=(const InputWatch&) = delete;
    ~InputWatch() { Stop(); }

    // Restarts the watch with a zero count; `ownKeysExtra` is the extra information of the search's own keys. False
    // when the thread or either hook could not be started.
    [[nodiscard]] bool Start(uint64_t ownKeysExtra);
    void Stop();
    [[nodiscard]] bool ActivitySeen(bool& unverifiable);

private:
    base::UniqueKernelHandle thread_;
    DWORD threadId_ = 0;
};

}  // namespace prm::mini
