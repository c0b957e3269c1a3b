#pragma once

#include <cstdint>
#include <string>

#include "mini/late_copy_watch.h"
#include "mini/search_platform.h"

namespace prm::mini {

inline constexpr uint32_t kCopyWaitMs = 3000;
inline constexpr uint32_t kCopyPollMs = 5;
inline constexpr uint32_t kReRestoreWatchMs = 300;
inline constexpr uint32_t kReRestorePollMs = 10;
inline constexpr uint32_t kSnapshotSettleMs = 30;

// The last resort for reading the selection: Ctrl+C to the target with the user's clipboard saved first and put
// back afterwards. Searches (1) only with text it can prove came from the target's answer to its own Ctrl+C;
// otherwise 0, with the notice that says what became of the clipboard. `text` receives the copied text (the
// caller wipes it).
[[nodiscard]] int CopySelectionViaClipboard(CopyPlatform& platform,
                                            LateCopyWatch& lateWatch,
                                            const SearchTarget& target,
                                            std::u16string& text);

}  // namespace prm::mini
