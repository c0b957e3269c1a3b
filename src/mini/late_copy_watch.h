#pragma once

#include <cstdint>

#include "mini/clipboard_snapshot.h"
#include "mini/search_platform.h"

namespace prm::mini {

inline constexpr uint32_t kLateWatchMs = 10000;
inline constexpr uint32_t kLateTickMs = 50;
inline constexpr uint32_t kCopySettleMs = 60;

// Watches for 10 s for a copy that the target makes after the search gave up waiting: such a copy is undone when
// nothing else can have caused it, and reported otherwise. User-interface thread only; one at a time.
class LateCopyWatch {
public:
    explicit LateCopyWatch(CopyPlatform& platform) : platform_(platform) {}
    LateCopyWatch(const LateCopyWatch&) = delete;
    LateCopyWatch& operator=(const LateCopyWatch&) = delete;

    // Takes over the snapshot (empty when there is nothing to restore); `invalid` makes it report only. The input
    // watch keeps running while the late-copy watch lives.
    void Start(ClipboardSnapshot snapshot, const SearchTarget& target, uint32_t sequence, bool invalid);
    // Every 50 ms while running.
    void Tick();
    // Ends the watch and the input watch with it.
    void Stop();

    [[nodiscard]] bool Running() const { return running_; }

private:
    void Invalidate();
    [[nodiscard]] bool InputSeen();
    void Finish(const char16_t* notice);

    CopyPlatform& platform_;
    ClipboardSnapshot snapshot_;
    SearchTarget target_;
    uint32_t lastSequence_ = 0;
    uint32_t pending_ = 0;
    uint32_t pendingTick_ = 0;
    bool invalid_ = false;
    uint32_t deadline_ = 0;
    bool running_ = false;
};

}  // namespace prm::mini
