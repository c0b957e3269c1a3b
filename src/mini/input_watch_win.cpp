#include "mini/input_watch_win.h"

#include <windows.h>

#include "mini/send_keys_win.h"
#include "ui/catch_all.h"

namespace prm::mini {

namespace {

constexpr DWORD kStopWaitMs = 5000;

// The hooks are plain functions, so the one watch's state lives here.
InputWatchState g_state;

// When the hook saw the event: its time stamp, or the current tick when that is later (an event that waited for
// the hook thread).
uint32_t SeenAt(uint32_t eventTime) {
    const uint32_t now = ::GetTickCount();
    return TickLater(now, eventTime) ? now : eventTime;
}

LRESULT CALLBACK KeyboardHook(int code, WPARAM message, LPARAM data) {
    if (code == HC_ACTION) {
        const auto* event = reinterpret_cast<const KBDLLHOOKSTRUCT*>(data);
        NoteKeyEvent(g_state, static_cast<uint32_t>(message), (event->flags & LLKHF_INJECTED) != 0,
                     static_cast<uint64_t>(event->dwExtraInfo), SeenAt(event->time));
    }
    return ::CallNextHookEx(nullptr, code, message, data);
}

LRESULT CALLBACK MouseHook(int code, WPARAM message, LPARAM data) {
    if (code == HC_ACTION) {
        const auto* event = reinterpret_cast<const MSLLHOOKSTRUCT*>(data);
        NoteMouseEvent(g_state, static_cast<uint32_t>(message), SeenAt(event->time));
    }
    return ::CallNextHookEx(nullptr, code, message, data);
}

struct HookOwner {
    HHOOK hook = nullptr;
    ~HookOwner() {
        if (hook != nullptr) {
            ::UnhookWindowsHookEx(hook);
        }
    }
};

DWORD WINAPI WatchThread(void* startEvent) {
    return ui::CatchAll<DWORD>(1, [&]() -> DWORD {
        MSG message;
        // The queue must exist before the starter can post WM_QUIT to it.
        ::PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
        ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
        HookOwner keyboard{::SetWindowsHookExW(WH_KEYBOARD_LL, KeyboardHook, ::GetModuleHandleW(nullptr), 0)};
        HookOwner mouse{::SetWindowsHookExW(WH_MOUSE_LL, MouseHook, ::GetModuleHandleW(nullptr), 0)};
        g_state.lastHookTime.store(::GetTickCount());
        const bool both = keyboard.hook != nullptr && mouse.hook != nullptr;
        g_state.watchActive.store(both);
        // The starter may close the event as soon as it is set: it is not touched afterwards.
        ::SetEvent(static_cast<HANDLE>(startEvent));
        if (!both) {
            return 1;
        }
        while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        return 0;
    });
}

class SystemInputSource final : public InputActivitySource {
public:
    bool LastInputTime(uint32_t& tick) override {
        LASTINPUTINFO info{sizeof info, 0};
        if (!::GetLastInputInfo(&info)) {
            return false;
        }
        tick = info.dwTime;
        return true;
    }
    void Wait(uint32_t ms) override { (void)WaitPumpingSent(ms); }
};

}  // namespace

bool InputWatch::Start(uint64_t ownKeysExtra) {
    Stop();
    g_state.inputCount.store(0);
    g_state.ownKeysExtra.store(ownKeysExtra);
    base::UniqueKernelHandle started(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!started) {
        return false;
    }
    DWORD threadId = 0;
    base::UniqueKernelHandle thread(::CreateThread(nullptr, 0, WatchThread, started.Get(), 0, &threadId));
    if (!thread) {
        return false;
    }
    // The thread and the event together: a thread that dies before it signals must not leave this waiting.
    const HANDLE waitFor[] = {started.Get(), thread.Get()};
    const DWORD woke = ::WaitForMultipleObjects(2, waitFor, FALSE, INFINITE);
    if (woke != WAIT_OBJECT_0 || !g_state.watchActive.load()) {
        ::WaitForSingleObject(thread.Get(), kStopWaitMs);
        g_state.watchActive.store(false);
        return false;
    }
    thread_ = std::move(thread);
    threadId_ = threadId;
    return true;
}

void InputWatch::Stop() {
    if (thread_) {
        ::PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
        ::WaitForSingleObject(thread_.Get(), kStopWaitMs);
        thread_.Reset();
        threadId_ = 0;
    }
    g_state.watchActive.store(false);
}

bool InputWatch::ActivitySeen(bool& unverifiable) {
    SystemInputSource source;
    const bool seen = InputActivitySeen(g_state, source);
    unverifiable = g_state.watchUnverifiable.load();
    return seen;
}

}  // namespace prm::mini
