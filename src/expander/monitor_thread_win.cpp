#include <windows.h>

#include "expander/desktop_win.h"
#include "expander/expander_runtime_win.h"
#include "expander/monitor.h"
#include "ui/catch_all.h"

namespace prm::expander {

namespace {

// The hook procedures run on the monitor thread, which owns the monitor.
thread_local Monitor* activeMonitor = nullptr;
thread_local Win32Platform* activePlatform = nullptr;

bool OnKeyDeferringSends(const KeyEvent& event) {
    activePlatform->SetDeferSends(true);
    const bool swallow = ui::CatchAll(false, [&] { return activeMonitor->OnKey(event); });
    activePlatform->SetDeferSends(false);
    return swallow;
}

// A low-level hook that overruns the system's time-out is removed silently, so these procedures only decide,
// queue and return; everything slow runs on the worker.
LRESULT CALLBACK KeyboardHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && activeMonitor) {
        const auto* info = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
        // Wine reports the key-up of a Unicode packet by its message only, without the up flag.
        const bool up = (info->flags & LLKHF_UP) != 0 || wParam == WM_KEYUP || wParam == WM_SYSKEYUP;
        const KeyEvent event{info->vkCode, info->scanCode, info->flags | (up ? LLKHF_UP : 0u),
                             static_cast<uint64_t>(info->dwExtraInfo)};
        if (OnKeyDeferringSends(event)) {
            return 1;
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK MouseHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && activeMonitor) {
        switch (wParam) {
            case WM_LBUTTONDOWN:
            case WM_RBUTTONDOWN:
            case WM_MBUTTONDOWN:
            case WM_XBUTTONDOWN:
            case WM_NCLBUTTONDOWN:
            case WM_NCRBUTTONDOWN:
            case WM_NCMBUTTONDOWN:
            case WM_NCXBUTTONDOWN:
                ui::CatchAll([&] { activeMonitor->OnMouseButtonDown(); });
                break;
            default:
                break;
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

struct RuleSetRecord {
    std::shared_ptr<const RuleSet> ruleSet;
};

void RunLoop(Monitor& monitor) {
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.hwnd == nullptr) {
            switch (message.message) {
                case WM_APP_RULESET: {
                    std::unique_ptr<RuleSetRecord> record(reinterpret_cast<RuleSetRecord*>(message.lParam));
                    if (record) {
                        monitor.OnRuleSet(std::move(record->ruleSet));
                    }
                    continue;
                }
                case WM_APP_REQUEST_DONE:
                    monitor.OnRequestDone(static_cast<uint16_t>(message.wParam));
                    continue;
                case WM_APP_MONITOR_SHUTDOWN:
                    monitor.OnMonitorShutdown();
                    continue;
                case WM_APP_HOLD_REQUEST:
                    monitor.OnHoldRequest(static_cast<uint32_t>(message.wParam));
                    continue;
                case WM_TIMER:
                    monitor.OnHoldTimer();
                    continue;
                case WM_APP_SEND_DEFERRED:
                    monitor.SendDeferred();
                    continue;
                default:
                    break;
            }
        }
        ::DispatchMessageW(&message);
    }
}

// Held keys go out before the hooks are removed, so the user's typing survives a stop.
void ShutdownReplay(Monitor& monitor) {
    if (!monitor.BeginShutdownReplay()) {
        return;
    }
    const ULONGLONG start = ::GetTickCount64();
    while (!monitor.ShutdownReplayDone() && ::GetTickCount64() - start < 1000) {
        ::MsgWaitForMultipleObjectsEx(0, nullptr, 20, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.hwnd == nullptr && message.message == WM_APP_RULESET) {
                delete reinterpret_cast<RuleSetRecord*>(message.lParam);
                continue;
            }
            if (message.hwnd == nullptr && message.message == WM_APP_SEND_DEFERRED) {
                monitor.SendDeferred();
                continue;
            }
            if (message.hwnd != nullptr || message.message != WM_QUIT) {
                ::DispatchMessageW(&message);
            }
        }
    }
    monitor.EndShutdownReplay();
}

}  // namespace

bool PostRuleSet(DWORD threadId, std::shared_ptr<const RuleSet> ruleSet) {
    auto record = std::make_unique<RuleSetRecord>(RuleSetRecord{std::move(ruleSet)});
    if (!::PostThreadMessageW(threadId, WM_APP_RULESET, 0, reinterpret_cast<LPARAM>(record.get()))) {
        return false;
    }
    (void)record.release();  // the monitor thread owns it now
    return true;
}

DWORD WINAPI MonitorThread(void* parameter) {
    auto* start = static_cast<MonitorStart*>(parameter);
    // `start` belongs to the starter again once the start event is set.
    const std::shared_ptr<ExpanderRuntime> run = start->run;
    ui::CatchAll([&] {
        ExpanderRuntime& runtime = *run;
        Win32Platform platform(run.get());
        Monitor monitor(platform, runtime.shared);
        monitor.OnRuleSet(std::move(start->ruleSet));
        MSG message;
        ::PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);  // creates the thread's queue
        ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
        activeMonitor = &monitor;
        activePlatform = &platform;
        const HINSTANCE module = ::GetModuleHandleW(nullptr);
        HHOOK keyboard = ::SetWindowsHookExW(WH_KEYBOARD_LL, KeyboardHook, module, 0);
        // Without the mouse hook clicks merely do not clear the history.
        HHOOK mouse = keyboard ? ::SetWindowsHookExW(WH_MOUSE_LL, MouseHook, module, 0) : nullptr;
        start->hookInstalled = keyboard != nullptr;
        runtime.monitorThreadId.store(::GetCurrentThreadId());
        ::SetEvent(start->startEvent);  // `start` belongs to the starter again from here on
        if (!keyboard) {
            activeMonitor = nullptr;
            return;
        }
        RunLoop(monitor);
        monitor.CloseCurrentRequest();
        ShutdownReplay(monitor);
        monitor.SendDeferred();
        ::UnhookWindowsHookEx(keyboard);
        if (mouse) {
            ::UnhookWindowsHookEx(mouse);
        }
        activeMonitor = nullptr;
        platform.SetHoldTimer(false);
        monitor.FlushHeldUntagged();
        std::vector<RedeliverJob> jobs = monitor.TakeStoppingJobs();
        {
            std::lock_guard lock(runtime.jobsMutex);
            for (RedeliverJob& job : jobs) {
                runtime.stoppingJobs.push_back(std::move(job));
            }
        }
        monitor.Reset();
    });
    return 0;
}

}  // namespace prm::expander
