#include <windows.h>

#include <string>

#include "app/app_state_win.h"
#include "app/entry_points_win.h"
#include "app/shell_open_win.h"
#include "base/text_units.h"
#include "mini/input_watch_win.h"
#include "mini/late_copy_watch.h"
#include "mini/search_clipboard_win.h"
#include "mini/search_copy.h"
#include "mini/search_flow.h"
#include "mini/search_record_win.h"
#include "mini/search_rules.h"
#include "mini/selection_readers_win.h"
#include "mini/send_keys_win.h"
#include "security/crypto.h"
#include "ui/catch_all.h"

namespace prm::mini {

namespace {

constexpr UINT kResponsiveProbeMs = 150;

uintptr_t FromHwnd(HWND window) {
    return reinterpret_cast<uintptr_t>(window);
}

// The focus window of the thread, or the foreground window when the thread has none.
HWND FocusOf(DWORD threadId, HWND foreground) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (::GetGUIThreadInfo(threadId, &info) && info.hwndFocus != nullptr) {
        return info.hwndFocus;
    }
    return foreground;
}

SearchTarget CaptureTarget(HWND foreground) {
    SearchTarget target;
    DWORD process = 0;
    target.foreground = FromHwnd(foreground);
    target.threadId = ::GetWindowThreadProcessId(foreground, &process);
    target.processId = process;
    const HWND focus = FocusOf(target.threadId, foreground);
    target.focus = FromHwnd(focus);
    DWORD focusProcess = 0;
    ::GetWindowThreadProcessId(focus, &focusProcess);
    target.focusProcessId = focusProcess;
    return target;
}

// The search's own Ctrl+C carries the running expander's pass-through tag, so an expander that is holding keys
// lets it through at once. Without an expander it carries a tag of this process drawn once at random, with the
// same layout, so that no other program can predict what the input watch excuses.
uint64_t OwnKeysExtra() {
    if (const uint64_t expanderTag = app::PassThroughInputExtra()) {
        return expanderTag;
    }
    static const uint64_t ownTag = [] {
        uint32_t random = 0;
        auto* bytes = reinterpret_cast<uint8_t*>(&random);
        if (!security::RandomBytes(std::span<uint8_t>(bytes, sizeof random)) || random == 0) {
            random = static_cast<uint32_t>(::GetTickCount64() * 2654435761u) | 1u;
        }
        constexpr uint64_t kEngineKeyKind = 1;
        return (static_cast<uint64_t>(random) << 32) | (kEngineKeyKind << 16);
    }();
    return ownTag;
}

void CALLBACK LateCopyTick(HWND, UINT, UINT_PTR, DWORD);

class Win32CopyPlatform final : public CopyPlatform {
public:
    uint32_t Now() override { return ::GetTickCount(); }
    void Wait(uint32_t ms) override { (void)WaitPumpingSent(ms); }
    ClipboardPort& Clipboard() override { return clipboard_; }

    bool TargetStillCurrent(const SearchTarget& target) override {
        const HWND foreground = ToHwnd(target.foreground);
        return ::GetForegroundWindow() == foreground && ::IsWindow(foreground) &&
               FocusOf(target.threadId, foreground) == ToHwnd(target.focus);
    }
    bool IsTerminalTarget(const SearchTarget& target) override { return mini::IsTerminalTarget(target); }
    bool WaitModifiersReleased() override { return mini::WaitModifiersReleased(); }
    bool TargetResponsive(const SearchTarget& target) override {
        if (::IsHungAppWindow(ToHwnd(target.foreground))) {
            return false;
        }
        DWORD_PTR ignored = 0;
        return ::SendMessageTimeoutW(ToHwnd(target.focus), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kResponsiveProbeMs,
                                     &ignored) != 0;
    }
    bool StartInputWatch() override {
        keysExtra_ = OwnKeysExtra();
        return watch_.Start(keysExtra_);
    }
    void StopInputWatch() override { watch_.Stop(); }
    bool InputActivitySeen(bool& unverifiable) override { return watch_.ActivitySeen(unverifiable); }
    void SendCopyKeys() override {
        const ULONG_PTR extra = static_cast<ULONG_PTR>(keysExtra_);
        INPUT inputs[] = {
            MakeKeyInput(VK_LCONTROL, 0, extra),
            MakeKeyInput('C', 0, extra),
            MakeKeyInput('C', KEYEVENTF_KEYUP, extra),
            MakeKeyInput(VK_LCONTROL, KEYEVENTF_KEYUP, extra),
        };
        ::SendInput(static_cast<UINT>(std::size(inputs)), inputs, sizeof(INPUT));
    }
    bool StartLateTimer() override {
        StopLateTimer();
        timer_ = ::SetTimer(nullptr, 0, kLateTickMs, LateCopyTick);
        return timer_ != 0;
    }
    void StopLateTimer() override {
        if (timer_ != 0) {
            ::KillTimer(nullptr, timer_);
            timer_ = 0;
        }
    }
    void ShowNotice(std::u16string_view text) override {
        RecordSearchNotice(text);
        app::ShowNotice(std::u16string(text), app::NoticeKind::kWarning);
    }

private:
    Win32Clipboard clipboard_{app::MainWindow()};
    InputWatch watch_;
    uint64_t keysExtra_ = 0;
    UINT_PTR timer_ = 0;
};

// One per process, on the user-interface thread.
struct SearchRuntime {
    Win32CopyPlatform platform;
    LateCopyWatch lateWatch{platform};
};

SearchRuntime& Runtime() {
    static SearchRuntime runtime;
    return runtime;
}

void CALLBACK LateCopyTick(HWND, UINT, UINT_PTR, DWORD) {
    ui::CatchAll([] { Runtime().lateWatch.Tick(); });
}

class Win32Readers final : public SelectionReaders {
public:
    int ReadFromControl(const SearchTarget& target, std::u16string& text) override {
        return mini::ReadFromControl(ToHwnd(target.focus), text);
    }
    bool IsConsoleWindow(const SearchTarget& target) override {
        const std::u16string className = WindowClass(ToHwnd(target.foreground));
        constexpr std::u16string_view kConsole = u"ConsoleWindowClass";
        return className.size() == kConsole.size() && base::AsciiEqualsIgnoreCase(className, kConsole, kConsole.size());
    }
    int ReadFromConsole(const SearchTarget& target, std::u16string& text) override {
        return mini::ReadFromConsole(ToHwnd(target.foreground), text);
    }
    int ReadFromFocusedElement(const SearchTarget& target, std::u16string& text) override {
        return mini::ReadFromFocusedElement(target.processId, text);
    }
    int CopyViaClipboard(const SearchTarget& target, std::u16string& text) override {
        SearchRuntime& runtime = Runtime();
        return CopySelectionViaClipboard(runtime.platform, runtime.lateWatch, target, text);
    }
    void OpenAddress(const std::u16string& address) override {
        if (!RecordSearchAddress(address)) {
            (void)app::ShellOpen(nullptr, address);
        }
    }
};

}  // namespace

}  // namespace prm::mini

namespace prm::app {

void SearchSelection() {
    const HWND foreground = ::GetForegroundWindow();
    if (foreground == nullptr) {
        return;
    }
    const mini::SearchTarget target = mini::CaptureTarget(foreground);
    mini::Win32Readers readers;
    (void)mini::RunSearch(readers, target, mini::SearchHost());
}

void StopLateCopyWatch() {
    mini::Runtime().lateWatch.Stop();
}

}  // namespace prm::app
