#include "mini/search_copy.h"

#include <utility>

#include "base/secure_wipe.h"
#include "mini/search_rules.h"

namespace prm::mini {

bool OwnerIsTarget(ClipboardPort& clipboard, const SearchTarget& target) {
    uint32_t owner = 0;
    return clipboard.Owner(owner) && owner != 0 && (owner == target.processId || owner == target.focusProcessId);
}

namespace {

struct CopyWait {
    bool copied = false;  // the target's copy arrived and settled
    uint32_t seen = 0;
    bool stillCurrent = true;
};

// Step by step as the copy is awaited; false when the attempt already ended (with its notice and hand-over).
bool AwaitCopy(CopyPlatform& platform,
               LateCopyWatch& lateWatch,
               const SearchTarget& target,
               ClipboardSnapshot& snapshot,
               uint32_t sequence,
               CopyWait& wait) {
    ClipboardPort& clipboard = platform.Clipboard();
    uint32_t last = sequence;
    uint32_t changeTick = 0;
    const uint32_t start = platform.Now();
    while (true) {
        platform.Wait(kCopyPollMs);
        const uint32_t now = platform.Now();
        if (wait.stillCurrent && !platform.TargetStillCurrent(target)) {
            wait.stillCurrent = false;
        }
        const uint32_t current = clipboard.SequenceNumber();
        if (current != last) {
            last = current;
            if (!OwnerIsTarget(clipboard, target)) {
                uint32_t owner = 0;
                const bool hasOwner = clipboard.Owner(owner);
                snapshot.Clear();
                platform.ShowNotice(hasOwner ? kNoticeForeignOwner : kNoticeUnknownOwner);
                lateWatch.Start(ClipboardSnapshot(), target, current, true);
                return false;
            }
            bool unverifiable = false;
            if (platform.InputActivitySeen(unverifiable)) {
                snapshot.Clear();
                platform.StopInputWatch();
                platform.ShowNotice(unverifiable ? kNoticeWatchUnverifiable : kNoticeUserInput);
                return false;
            }
            wait.seen = current;
            changeTick = now;
        }
        if (wait.seen != 0 && now - changeTick >= kCopySettleMs) {
            return true;
        }
        if (now - start >= kCopyWaitMs) {
            if (wait.seen != 0) {
                return true;
            }
            bool unverifiable = false;
            const bool invalid = platform.InputActivitySeen(unverifiable);
            lateWatch.Start(std::move(snapshot), target, last, invalid);
            return false;
        }
    }
}

struct ReadResult {
    bool have = false;
    bool changedAgain = false;
    bool readFailed = false;
};

ReadResult ReadCopiedText(CopyPlatform& platform, const SearchTarget& target, uint32_t& seen, std::u16string& text) {
    ReadResult result;
    ClipboardPort& clipboard = platform.Clipboard();
    if (!OpenClipboardRetrying(clipboard)) {
        result.readFailed = true;
        return result;
    }
    if (clipboard.SequenceNumber() == seen && OwnerIsTarget(clipboard, target) && platform.TargetStillCurrent(target)) {
        std::vector<uint8_t> block;
        if (clipboard.ReadBytes(kCfUnicodeText, block)) {
            text = TextFromBlock(block);
            result.have = !TrimSelection(text).empty();
        } else {
            base::WipeBytes(block);
            result.readFailed = true;
        }
        const uint32_t after = clipboard.SequenceNumber();
        if (after != seen) {
            seen = after;
        }
    } else {
        result.changedAgain = clipboard.SequenceNumber() != seen;
    }
    clipboard.Close();
    return result;
}

// A target may copy twice (an editor that answers Ctrl+C and then its own clipboard hook): a second copy by the
// target within 300 ms is undone too.
RestoreResult RestoreAndWatch(CopyPlatform& platform,
                              const SearchTarget& target,
                              const ClipboardSnapshot& snapshot,
                              uint32_t seen) {
    ClipboardPort& clipboard = platform.Clipboard();
    RestoreResult result = RestoreSnapshot(clipboard, snapshot, seen);
    if (result != RestoreResult::kRestored) {
        return result;
    }
    uint32_t last = clipboard.SequenceNumber();
    const uint32_t start = platform.Now();
    while (platform.Now() - start < kReRestoreWatchMs) {
        platform.Wait(kReRestorePollMs);
        const uint32_t current = clipboard.SequenceNumber();
        if (current == last) {
            continue;
        }
        bool unverifiable = false;
        if (!OwnerIsTarget(clipboard, target) || platform.InputActivitySeen(unverifiable)) {
            break;
        }
        result = RestoreSnapshot(clipboard, snapshot, current);
        if (result != RestoreResult::kRestored) {
            break;
        }
        last = clipboard.SequenceNumber();
    }
    return result;
}

}  // namespace

int CopySelectionViaClipboard(CopyPlatform& platform,
                              LateCopyWatch& lateWatch,
                              const SearchTarget& target,
                              std::u16string& text) {
    if (platform.IsTerminalTarget(target)) {
        (void)platform.WaitModifiersReleased();
        platform.ShowNotice(kNoticeTerminal);
        return 0;
    }
    lateWatch.Stop();
    if (!platform.WaitModifiersReleased() || !platform.TargetStillCurrent(target)) {
        return 0;
    }
    if (!platform.TargetResponsive(target)) {
        platform.ShowNotice(kNoticeUnresponsive);
        return 0;
    }
    platform.Wait(kSnapshotSettleMs);
    ClipboardSnapshot snapshot;
    if (!TakeSnapshot(platform.Clipboard(), snapshot) || !platform.TargetStillCurrent(target)) {
        return 0;
    }
    if (!platform.StartInputWatch()) {
        platform.ShowNotice(kNoticeWatchFailed);
        return 0;
    }
    if (!platform.TargetStillCurrent(target)) {
        platform.StopInputWatch();
        return 0;
    }

    const uint32_t sequence = platform.Clipboard().SequenceNumber();
    platform.SendCopyKeys();
    CopyWait wait;
    if (!AwaitCopy(platform, lateWatch, target, snapshot, sequence, wait)) {
        return 0;
    }

    CopyOutcome outcome;
    outcome.stillCurrent = wait.stillCurrent;
    uint32_t seen = wait.seen;
    if (wait.stillCurrent) {
        const ReadResult read = ReadCopiedText(platform, target, seen, text);
        outcome.have = read.have;
        outcome.changedAgain = read.changedAgain;
        outcome.readFailed = read.readFailed;
    }
    outcome.restore = RestoreAndWatch(platform, target, snapshot, seen);
    snapshot.Clear();
    platform.StopInputWatch();
    for (std::u16string_view notice : FinalNotices(outcome)) {
        platform.ShowNotice(notice);
    }
    if (outcome.stillCurrent && outcome.have) {
        return 1;
    }
    base::WipeString(text);
    return 0;
}

}  // namespace prm::mini
