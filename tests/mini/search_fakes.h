#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "mini/clipboard_snapshot.h"
#include "mini/input_activity.h"
#include "mini/search_platform.h"

namespace prm::mini::testing {

inline constexpr uint32_t kOwnProcess = 100;  // this program: the owner after its own restore
inline constexpr uint32_t kTargetProcess = 200;
inline constexpr uint32_t kOtherProcess = 300;

// One format on the fake clipboard: bytes, or a metafile (identified by a number), or a size without bytes for
// the huge-clipboard case.
struct FakeFormat {
    uint32_t format = 0;
    std::vector<uint8_t> bytes{};
    int metafile = 0;
    uint64_t reportedSize = 0;  // when not 0, the size the block claims (its bytes are never read)
};

std::vector<uint8_t> Utf16Bytes(std::u16string_view text);

// A clipboard with a sequence number, an owner and enumerated formats. Writers (the target, another program)
// replace the content; every handle handed out is counted so that leaks show.
class FakeClipboard final : public ClipboardPort {
public:
    std::vector<FakeFormat> content;
    uint32_t sequence = 1;
    bool hasOwner = true;
    uint32_t ownerProcess = kOtherProcess;

    int openFailures = 0;  // the next this many Open calls fail
    int openCalls = 0;
    bool isOpen = false;
    std::set<uint32_t> unreadable;  // ReadBytes fails for these
    bool metafileCopyFails = false;
    int prepareFailsAt = -1;  // the n-th Prepare (0-based) fails
    int prepareCalls = 0;
    bool emptyFails = false;
    std::set<uint32_t> refused;  // SetData refuses these
    int livePrepared = 0;        // prepared handles not yet owned by the clipboard nor freed
    int liveMetafiles = 0;       // metafile copies held by snapshots
    uint32_t waited = 0;
    std::function<void()> onOpen;          // runs at every Open, before it succeeds or fails
    std::function<void(uint32_t)> onWait;  // the desktop's clock

    // Another program (or the target) writes the clipboard: new content, new owner, next sequence number.
    void Write(uint32_t process, std::vector<FakeFormat> formats, bool withOwner = true);
    void WriteText(uint32_t process, std::u16string_view text) {
        Write(process, {{.format = kCfUnicodeText, .bytes = Utf16Bytes(std::u16string(text) + u'\0')}});
    }

    bool Open() override;
    void Close() override { isOpen = false; }
    uint32_t SequenceNumber() override { return sequence; }
    std::vector<uint32_t> Formats() override;
    bool IsAvailable(uint32_t format) override { return Find(format) != nullptr; }
    uint64_t BlockSize(uint32_t format) override;
    bool ReadBytes(uint32_t format, std::vector<uint8_t>& out) override;
    PlatformObject CopyMetafile() override;
    bool Prepare(const ClipboardItem& item, PreparedHandle& out) override;
    void Free(const PreparedHandle& handle) override;
    bool EmptyClipboard() override;
    bool SetData(uint32_t format, const PreparedHandle& handle) override;
    bool Owner(uint32_t& processId) override {
        processId = ownerProcess;
        return hasOwner;
    }
    void Wait(uint32_t ms) override {
        waited += ms;
        if (onWait) {
            onWait(ms);
        }
    }

    const FakeFormat* Find(uint32_t format) const;

private:
    std::map<uintptr_t, ClipboardItem> prepared_;
    uintptr_t nextHandle_ = 1;
};

// A desktop with a clock the test moves: the target, its copy, the user's input and other programs act at
// scheduled times, run as the code waits.
class FakeDesktop final : public CopyPlatform {
public:
    FakeDesktop() {
        clipboard.onWait = [this](uint32_t ms) { Advance(ms); };
    }
    FakeDesktop(const FakeDesktop&) = delete;
    FakeDesktop& operator=(const FakeDesktop&) = delete;

    FakeClipboard clipboard;
    uint32_t now = 1000;
    std::multimap<uint32_t, std::function<void()>> events;

    bool current = true;
    bool terminal = false;
    bool modifiersReleased = true;
    bool responsive = true;
    bool watchStarts = true;
    bool timerStarts = true;

    bool watchRunning = false;
    bool inputSeen = false;
    bool unverifiable = false;
    bool timerRunning = false;
    int copyKeysSent = 0;
    int modifierWaits = 0;
    std::vector<std::u16string> notices;
    // Runs when the Ctrl+C is sent (schedules the target's answer).
    std::function<void()> onCopyKeys;

    void At(uint32_t delay, std::function<void()> action) { events.emplace(now + delay, std::move(action)); }
    // The target answers the Ctrl+C after `delay` ms with this text.
    void TargetCopiesAfter(uint32_t delay, std::u16string text);
    void Advance(uint32_t ms);

    uint32_t Now() override { return now; }
    void Wait(uint32_t ms) override { Advance(ms); }
    ClipboardPort& Clipboard() override { return clipboard; }
    bool TargetStillCurrent(const SearchTarget&) override { return current; }
    bool IsTerminalTarget(const SearchTarget&) override { return terminal; }
    bool WaitModifiersReleased() override {
        ++modifierWaits;
        return modifiersReleased;
    }
    bool TargetResponsive(const SearchTarget&) override { return responsive; }
    bool StartInputWatch() override {
        watchRunning = watchStarts;
        inputSeen = false;
        return watchStarts;
    }
    void StopInputWatch() override { watchRunning = false; }
    bool InputActivitySeen(bool& unverifiableOut) override {
        // A watch that is not running cannot vouch for anything.
        unverifiableOut = !watchRunning || unverifiable;
        return !watchRunning || inputSeen || unverifiable;
    }
    void SendCopyKeys() override {
        ++copyKeysSent;
        if (onCopyKeys) {
            onCopyKeys();
        }
    }
    bool StartLateTimer() override {
        timerRunning = timerStarts;
        return timerStarts;
    }
    void StopLateTimer() override { timerRunning = false; }
    void ShowNotice(std::u16string_view text) override { notices.emplace_back(text); }
};

SearchTarget TestTarget();

// The system's last-input clock for the input-activity check: the hooks may catch up during the re-check wait.
class FakeInputSource final : public InputActivitySource {
public:
    bool readable = true;
    uint32_t lastInput = 0;
    std::function<void()> duringWait;
    int waits = 0;

    bool LastInputTime(uint32_t& tick) override {
        tick = lastInput;
        return readable;
    }
    void Wait(uint32_t) override {
        ++waits;
        if (duringWait) {
            duringWait();
        }
    }
};

}  // namespace prm::mini::testing
