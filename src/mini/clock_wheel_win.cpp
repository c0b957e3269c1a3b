#include <windows.h>

#include <dwmapi.h>

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "app/app_state_win.h"
#include "app/entry_points_win.h"
#include "app/messages.h"
#include "base/handle_win.h"
#include "base/text_units.h"
#include "base/wide_win.h"
#include "expander/uia_client_win.h"
#include "mini/clock_areas.h"
#include "mini/send_keys_win.h"
#include "storage/settings_file.h"
#include "ui/catch_all.h"
#include "ui/dpi_win.h"

namespace prm::mini {

namespace {

// Posted by the hook to its own thread: the hook procedure only decides, the steps are sent from the loop.
constexpr UINT WM_APP_VOLUME_STEPS = WM_APP + 60;
constexpr DWORD kStopWaitMs = 5000;
constexpr char16_t kStartFailed[] =
    u"마우스 휠 감지를 시작하지 못해 '시계 위에서 휠스크롤 볼륨 조절'이 동작하지 않습니다.";

// Shared by the UI thread and the hook thread: the table under its lock, the gate's atomics.
ClockAreaTable g_table;
RescanGate g_gate;

// UI thread only.
struct Feature {
    base::UniqueKernelHandle thread;
    DWORD threadId = 0;
};
Feature& State() {
    static Feature feature;
    return feature;
}

// Hook thread only.
int g_hoverIndex = -1;
WheelState g_wheel;

void RequestClockRescan() {
    if (g_gate.Request(::GetTickCount())) {
        if (HWND main = app::MainWindow()) {
            ::PostMessageW(main, app::WM_APP_CLOCK_RESCAN, 0, 0);
        }
    }
}

// Window attribute reads only: no message to any window, nothing that can block the hook.
class HookDesktop final : public ClockLookupPort, public ZOrderPort {
public:
    TaskbarNow Taskbar(uintptr_t handle) override {
        HWND window = reinterpret_cast<HWND>(handle);
        TaskbarNow now;
        now.exists = ::IsWindow(window) != 0;
        RECT r{};
        now.rectRead = now.exists && ::GetWindowRect(window, &r);
        now.rect = ui::ToRect(r);
        now.visible = now.exists && ::IsWindowVisible(window);
        return now;
    }
    uintptr_t TopLevelAt(int x, int y) override { return mini::TopLevelAt(*this, x, y); }
    void RequestRescan() override { RequestClockRescan(); }

    uintptr_t First() override { return reinterpret_cast<uintptr_t>(::GetTopWindow(nullptr)); }
    uintptr_t Next(uintptr_t window) override {
        return reinterpret_cast<uintptr_t>(::GetWindow(reinterpret_cast<HWND>(window), GW_HWNDNEXT));
    }
    WindowFacts Facts(uintptr_t handle) override {
        HWND window = reinterpret_cast<HWND>(handle);
        WindowFacts facts;
        facts.visible = ::IsWindowVisible(window) != 0;
        facts.transparent = (::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0;
        RECT r{};
        if (::GetWindowRect(window, &r)) {
            facts.rect = ui::ToRect(r);
        }
        return facts;
    }
    bool FadedOut(uintptr_t handle) override {
        HWND window = reinterpret_cast<HWND>(handle);
        if (!(::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYERED)) {
            return false;
        }
        BYTE alpha = 255;
        DWORD flags = 0;
        return ::GetLayeredWindowAttributes(window, nullptr, &alpha, &flags) && (flags & LWA_ALPHA) && alpha == 0;
    }
    bool IsTooltip(uintptr_t handle) override {
        wchar_t name[32] = {};
        ::GetClassNameW(reinterpret_cast<HWND>(handle), name, 32);
        return IsTooltipClass(base::FromWide(name));
    }
    bool Cloaked(uintptr_t handle) override {
        DWORD cloaked = 0;
        return SUCCEEDED(
                   ::DwmGetWindowAttribute(reinterpret_cast<HWND>(handle), DWMWA_CLOAKED, &cloaked, sizeof cloaked)) &&
               cloaked != 0;
    }
};

void OnMove(POINT point) {
    std::array<ClockArea, kMaxClockAreas> copy;
    const std::span<const ClockArea> areas(copy.data(), g_table.CopyInto(copy));
    if (areas.empty()) {
        RequestClockRescan();
    }
    const int index = HoverIndexAt(areas, point.x, point.y);
    if (index != g_hoverIndex) {
        g_hoverIndex = index;
        g_wheel.remainder = 0;
        if (index >= 0) {
            RequestClockRescan();
        }
    }
}

// True when the event is swallowed.
bool OnWheel(const MSLLHOOKSTRUCT& info) {
    const int delta = static_cast<short>(HIWORD(info.mouseData));
    HookDesktop desktop;
    std::array<ClockArea, kMaxClockAreas> copy;
    const std::span<const ClockArea> areas(copy.data(), g_table.CopyInto(copy));
    if (ClockIndexAt(areas, info.pt.x, info.pt.y, desktop) < 0 || delta == 0) {
        g_wheel.remainder = 0;
        return false;
    }
    if (const int notches = AccumulateWheel(g_wheel, delta, ::GetTickCount())) {
        ::PostThreadMessageW(::GetCurrentThreadId(), WM_APP_VOLUME_STEPS, static_cast<WPARAM>(notches), 0);
    }
    return true;
}

LRESULT CALLBACK MouseHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const auto& info = *reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
        bool swallow = false;
        ui::CatchAll([&] {
            if (wParam == WM_MOUSEMOVE) {
                OnMove(info.pt);
            } else if (wParam == WM_MOUSEWHEEL) {
                swallow = OnWheel(info);
            }
        });
        if (swallow) {
            return 1;
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

struct StartBlock {
    HANDLE started = nullptr;
    bool hooked = false;
};

DWORD WINAPI HookThread(void* parameter) {
    auto* start = static_cast<StartBlock*>(parameter);
    MSG message;
    ::PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);  // the queue exists before we report
    ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_ABOVE_NORMAL);
    HHOOK hook = ::SetWindowsHookExW(WH_MOUSE_LL, MouseHook, ::GetModuleHandleW(nullptr), 0);
    start->hooked = hook != nullptr;
    ::SetEvent(start->started);  // `start` belongs to the starting thread again from here
    if (!hook) {
        return 1;
    }
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_APP_VOLUME_STEPS) {
            ui::CatchAll([&] { (void)SendStrokes(VolumeStrokes(static_cast<int>(message.wParam)), true); });
        }
    }
    ::UnhookWindowsHookEx(hook);
    g_hoverIndex = -1;
    g_wheel = WheelState{};
    return 0;
}

// The first visible descendant of `parent` of a class (compared without case).
struct ChildSearch {
    std::u16string_view className;
    HWND found = nullptr;
};
BOOL CALLBACK FindChild(HWND child, LPARAM context) {
    auto* search = reinterpret_cast<ChildSearch*>(context);
    wchar_t name[64] = {};
    ::GetClassNameW(child, name, 64);
    if (::IsWindowVisible(child) && base::AsciiLower(base::FromWide(name)) == base::AsciiLower(search->className)) {
        search->found = child;
        return FALSE;
    }
    return TRUE;
}
std::optional<ui::Rect> ChildRect(HWND parent, std::u16string_view className) {
    ChildSearch search{className};
    ::EnumChildWindows(parent, FindChild, reinterpret_cast<LPARAM>(&search));
    RECT r{};
    if (!search.found || !::GetWindowRect(search.found, &r)) {
        return std::nullopt;
    }
    return ui::ToRect(r);
}

namespace uia = expander::uia;

// One automation client per scan, made only when a taskbar has no clock window (Windows 11).
class TrayAutomation {
public:
    std::optional<TrayRects> Find(HWND taskbar) {
        if (!Ready()) {
            return std::nullopt;
        }
        uia::ComRef<uia::Element> root;
        uia::ComRef<uia::ElementArray> found;
        if (FAILED(automation_->ElementFromHandle(taskbar, root.Out())) || !root ||
            FAILED(root->FindAll(uia::kTreeScopeDescendants, condition_.Get(), found.Out())) || !found) {
            return std::nullopt;
        }
        int count = 0;
        (void)found->get_Length(&count);
        std::vector<FoundElement> elements;
        for (int i = 0; i < count; ++i) {
            uia::ComRef<uia::Element> element;
            if (SUCCEEDED(found->GetElement(i, element.Out())) && element) {
                elements.push_back({ClassName(*element.Get()), Bounds(*element.Get())});
            }
        }
        return PickTrayRects(elements);
    }

private:
    bool Ready() {
        if (attempted_) {
            return automation_ && condition_;
        }
        attempted_ = true;
        for (const CLSID& clsid : {uia::kClsidAutomation8, uia::kClsidAutomation}) {
            if (SUCCEEDED(::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, uia::kIidAutomation,
                                             automation_.OutVoid())) &&
                automation_) {
                break;
            }
        }
        if (!automation_) {
            return false;
        }
        SetTimeouts();
        uia::ComRef<IUnknown> clock;
        uia::ComRef<IUnknown> showDesktop;
        if (!IdCondition(L"SystemTray.OmniButton", clock) ||
            !IdCondition(L"SystemTray.ShowDesktopButton", showDesktop)) {
            return false;
        }
        return SUCCEEDED(automation_->CreateOrCondition(clock.Get(), showDesktop.Get(), condition_.Out())) &&
               condition_;
    }

    bool IdCondition(const wchar_t* id, uia::ComRef<IUnknown>& condition) {
        uia::Variant value;
        value.value.vt = VT_BSTR;
        value.value.bstrVal = ::SysAllocString(id);
        return value.value.bstrVal &&
               SUCCEEDED(
                   automation_->CreatePropertyCondition(uia::kAutomationIdProperty, value.value, condition.Out())) &&
               condition;
    }

    // A shell that does not answer costs a second, not the default 20.
    void SetTimeouts() {
        uia::ComRef<IUnknown> newer;
        if (FAILED(automation_->QueryInterface(uia::kIidAutomation2, newer.OutVoid())) || !newer) {
            return;
        }
        using PutTimeout = HRESULT(STDMETHODCALLTYPE*)(void* self, DWORD milliseconds);
        void** table = *reinterpret_cast<void***>(newer.Get());
        reinterpret_cast<PutTimeout>(table[uia::kPutConnectionTimeoutSlot])(newer.Get(), 1000);
        reinterpret_cast<PutTimeout>(table[uia::kPutTransactionTimeoutSlot])(newer.Get(), 1000);
    }

    static std::u16string ClassName(uia::Element& element) {
        uia::Variant value;
        if (FAILED(element.GetCurrentPropertyValue(uia::kClassNameProperty, &value.value)) ||
            value.value.vt != VT_BSTR || !value.value.bstrVal) {
            return {};
        }
        return base::FromWide(value.value.bstrVal, ::SysStringLen(value.value.bstrVal));
    }

    // The rectangle comes as four doubles: left, top, width, height.
    static ui::Rect Bounds(uia::Element& element) {
        uia::Variant value;
        if (FAILED(element.GetCurrentPropertyValue(uia::kBoundingRectangleProperty, &value.value)) ||
            value.value.vt != (VT_ARRAY | VT_R8) || !value.value.parray || ::SafeArrayGetDim(value.value.parray) != 1) {
            return {};
        }
        LONG lower = 0;
        LONG upper = -1;
        ::SafeArrayGetLBound(value.value.parray, 1, &lower);
        ::SafeArrayGetUBound(value.value.parray, 1, &upper);
        if (upper - lower + 1 < 4) {
            return {};
        }
        double* numbers = nullptr;
        if (FAILED(::SafeArrayAccessData(value.value.parray, reinterpret_cast<void**>(&numbers)))) {
            return {};
        }
        const ui::Rect rect{static_cast<int>(numbers[0]), static_cast<int>(numbers[1]),
                            static_cast<int>(numbers[0] + numbers[2]), static_cast<int>(numbers[1] + numbers[3])};
        ::SafeArrayUnaccessData(value.value.parray);
        return rect;
    }

    uia::ComRef<uia::Automation> automation_;
    uia::ComRef<IUnknown> condition_;
    bool attempted_ = false;
};

std::vector<HWND> Taskbars() {
    std::vector<HWND> found;
    for (const wchar_t* name : {L"Shell_TrayWnd", L"Shell_SecondaryTrayWnd"}) {
        HWND window = nullptr;
        while (found.size() < kMaxClockAreas && (window = ::FindWindowExW(nullptr, window, name, nullptr))) {
            found.push_back(window);
        }
    }
    return found;
}

void SetClockWheelEnabled(bool on) {
    Feature& feature = State();
    if (on == static_cast<bool>(feature.thread)) {
        return;
    }
    if (!on) {
        g_gate.Disable();
        ::PostThreadMessageW(feature.threadId, WM_QUIT, 0, 0);
        ::WaitForSingleObject(feature.thread.Get(), kStopWaitMs);
        feature.thread.Reset();
        feature.threadId = 0;
        g_table.Clear();
        return;
    }
    base::UniqueKernelHandle started(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    StartBlock start{started.Get(), false};
    DWORD threadId = 0;
    base::UniqueKernelHandle thread(started ? ::CreateThread(nullptr, 0, HookThread, &start, 0, &threadId) : nullptr);
    bool running = false;
    if (thread) {
        // A thread that dies before it reports ends the wait as well, and counts as a failed start.
        const HANDLE handles[2] = {started.Get(), thread.Get()};
        running = ::WaitForMultipleObjects(2, handles, FALSE, INFINITE) == WAIT_OBJECT_0 && start.hooked;
        if (!running) {
            ::WaitForSingleObject(thread.Get(), INFINITE);
        }
    }
    if (!running) {
        app::ShowNotice(kStartFailed, app::NoticeKind::kWarning);
        return;
    }
    feature.thread = std::move(thread);
    feature.threadId = threadId;
    g_gate.Enable(::GetTickCount());
    app::ClockWheelRescan();
}

}  // namespace

}  // namespace prm::mini

namespace prm::app {

void ApplyClockWheelSetting() {
    mini::SetClockWheelEnabled(storage::CurrentSettings().clockWheelVolume);
}

void StopClockWheel() {
    mini::SetClockWheelEnabled(false);
}

void ClockWheelForceRescan() {
    if (mini::g_gate.Force(::GetTickCount())) {
        if (HWND main = MainWindow()) {
            ::PostMessageW(main, WM_APP_CLOCK_RESCAN, 0, 0);
        }
    }
}

// Window enumeration stays on this thread; the hook only ever reads the published copy.
void ClockWheelRescan() {
    using namespace mini;
    if (!g_gate.BeginScan()) {
        return;
    }
    std::vector<ClockArea> areas;
    TrayAutomation automation;
    for (HWND taskbar : Taskbars()) {
        RECT r{};
        if (!::GetWindowRect(taskbar, &r)) {
            continue;
        }
        const ui::Rect taskbarRect = ui::ToRect(r);
        auto clock = ChildRect(taskbar, u"TrayClockWClass");
        auto showDesktop = ChildRect(taskbar, u"TrayShowDesktopButtonWClass");
        if (!clock) {
            if (auto found = automation.Find(taskbar)) {
                clock = found->clock;
                showDesktop = found->showDesktop;
            }
        }
        if (auto area = ComputeClockArea(taskbarRect, clock, showDesktop)) {
            areas.push_back({reinterpret_cast<uintptr_t>(taskbar), taskbarRect, *area});
        }
    }
    const bool found = !areas.empty();
    g_table.Publish(std::move(areas));
    g_gate.ScanDone(found);
}

}  // namespace prm::app
