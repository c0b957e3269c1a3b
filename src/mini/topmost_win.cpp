#include <windows.h>

#include <dwmapi.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/entry_points_win.h"
#include "base/handle_win.h"
#include "base/wide_win.h"
#include "mini/mark_win.h"
#include "mini/send_keys_win.h"
#include "mini/topmost_logic.h"
#include "ui/catch_all.h"
#include "ui/dpi_win.h"

namespace prm::mini {

// One window this tool made topmost. UI thread only, like everything here: the event hooks are out of context and
// call back on this thread while it pumps messages.
struct TopmostRecord {
    HWND window = nullptr;
    DWORD processId = 0;
    std::u16string ourTitle;
    bool titleChanged = false;
    TitleBurst burst;
    std::unique_ptr<Mark> overlay;
    MarkPlacement placement;
    bool removing = false;
};

namespace {

constexpr UINT kTitleTimeoutMs = 500;
constexpr int kStylePolls = 30;
constexpr uint32_t kMarkSettleMs = 120;

struct Tracking {
    std::vector<std::unique_ptr<TopmostRecord>> records;  // in the order they were made
    std::map<DWORD, std::vector<HWINEVENTHOOK>> hooks;    // per process
    HWINEVENTHOOK foreground = nullptr;
};

Tracking& Track() {
    static Tracking tracking;
    return tracking;
}

bool IsListed(const TopmostRecord* record) {
    const auto& records = Track().records;
    return std::any_of(records.begin(), records.end(), [record](const auto& r) { return r.get() == record; });
}

TopmostRecord* RecordFor(HWND window) {
    for (const auto& record : Track().records) {
        if (record->window == window) {
            return record.get();
        }
    }
    return nullptr;
}

bool IsTopmost(HWND window) {
    return (::GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

std::u16string TitleOf(HWND window) {
    const int length = ::GetWindowTextLengthW(window);
    std::wstring text(static_cast<size_t>(std::max(length, 0)) + 1, L'\0');
    const int read = ::GetWindowTextW(window, text.data(), length + 1);
    return base::FromWide(text.c_str(), static_cast<size_t>(std::max(read, 0)));
}

// A hung window must not stall the UI thread: the title is sent with a short time-out.
bool SendTitle(HWND window, const std::u16string& title) {
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(base::Wide(title)), SMTO_ABORTIFHUNG,
                                 kTitleTimeoutMs, &result) != 0 &&
           result != 0;
}

bool SetTopmostState(HWND window, bool on) {
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
    // Another process's window is repositioned by its own thread; an asynchronous request never blocks on it.
    if (processId != ::GetCurrentProcessId()) {
        flags |= SWP_ASYNCWINDOWPOS;
    }
    if (!::SetWindowPos(window, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, flags)) {
        return false;
    }
    for (int poll = 1; poll < kStylePolls; ++poll) {
        if (IsTopmost(window) == on) {
            return true;
        }
        (void)WaitPumpingSent(10);
    }
    return IsTopmost(window) == on;
}

uint32_t IntegrityOf(HANDLE process) {
    HANDLE raw = nullptr;
    if (!::OpenProcessToken(process, TOKEN_QUERY, &raw)) {
        return 0;
    }
    base::UniqueKernelHandle token(raw);
    DWORD size = 0;
    ::GetTokenInformation(token.Get(), TokenIntegrityLevel, nullptr, 0, &size);
    if (size == 0) {
        return 0;
    }
    std::vector<uint8_t> buffer(size);
    if (!::GetTokenInformation(token.Get(), TokenIntegrityLevel, buffer.data(), size, &size)) {
        return 0;
    }
    PSID sid = reinterpret_cast<TOKEN_MANDATORY_LABEL*>(buffer.data())->Label.Sid;
    const UCHAR count = *::GetSidSubAuthorityCount(sid);
    return count == 0 ? 0 : *::GetSidSubAuthority(sid, count - 1u);
}

void ShowTopmostFailure(DWORD processId) {
    base::UniqueKernelHandle target(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    const uint32_t targetLevel = target ? IntegrityOf(target.Get()) : 0;
    const uint32_t ownLevel = IntegrityOf(::GetCurrentProcess());
    app::ShowNotice(std::u16string(TopmostFailureMessage(target.Valid(), ownLevel, targetLevel)),
                    app::NoticeKind::kWarning);
}

void HideMark(TopmostRecord& record) {
    if (record.overlay && record.overlay->hwnd) {
        ::ShowWindow(record.overlay->hwnd, SW_HIDE);
    }
}

void RefreshMark(TopmostRecord& record, bool raise) {
    if (!record.overlay || !record.overlay->hwnd) {
        return;
    }
    HWND window = record.window;
    if (!::IsWindow(window) || ::IsIconic(window) || !::IsWindowVisible(window)) {
        HideMark(record);
        return;
    }
    DrawMark(record.overlay->hwnd, window, record.placement);
    ::SetWindowPos(record.overlay->hwnd, HWND_TOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW | (raise ? 0 : SWP_NOZORDER));
}

void CALLBACK OnWindowEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG objectId, LONG childId, DWORD, DWORD);

void InstallEventHooks(DWORD processId) {
    Tracking& track = Track();
    if (track.hooks.count(processId) == 0) {
        std::vector<HWINEVENTHOOK>& list = track.hooks[processId];
        const std::pair<DWORD, DWORD> ranges[] = {{EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE},
                                                  {EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_LOCATIONCHANGE},
                                                  {EVENT_OBJECT_DESTROY, EVENT_OBJECT_HIDE},
                                                  {EVENT_SYSTEM_MINIMIZESTART, EVENT_SYSTEM_MINIMIZEEND}};
        for (const auto& [first, last] : ranges) {
            if (HWINEVENTHOOK hook =
                    ::SetWinEventHook(first, last, nullptr, OnWindowEvent, processId, 0, WINEVENT_OUTOFCONTEXT)) {
                list.push_back(hook);
            }
        }
    }
    if (!track.foreground) {
        track.foreground = ::SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr, OnWindowEvent,
                                             0, 0, WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
    }
}

void DropHooksWithoutRecords() {
    Tracking& track = Track();
    for (auto it = track.hooks.begin(); it != track.hooks.end();) {
        const DWORD processId = it->first;
        const bool used = std::any_of(track.records.begin(), track.records.end(),
                                      [processId](const auto& r) { return r->processId == processId; });
        if (used) {
            ++it;
            continue;
        }
        for (HWINEVENTHOOK hook : it->second) {
            ::UnhookWinEvent(hook);
        }
        it = track.hooks.erase(it);
    }
    if (track.records.empty() && track.foreground) {
        ::UnhookWinEvent(track.foreground);
        track.foreground = nullptr;
    }
}

void ReleaseTopmostRecord(TopmostRecord* record, bool restoreTopmost) {
    if (!record || record->removing) {
        return;
    }
    record->removing = true;
    HWND window = record->window;
    if (::IsWindow(window)) {
        if (restoreTopmost && IsTopmost(window)) {
            (void)SetTopmostState(window, false);
        }
        // The events of the waits above may have released the window's record already; it is then still ours
        // to finish (`removing` kept every other path away).
        if (record->titleChanged && ::IsWindow(window)) {
            if (auto restored = TitleToRestore(TitleOf(window), record->ourTitle)) {
                (void)SendTitle(window, *restored);
            }
        }
    }
    if (record->overlay && record->overlay->hwnd) {
        ::DestroyWindow(record->overlay->hwnd);
    }
    record->overlay.reset();
    auto& records = Track().records;
    records.erase(std::remove_if(records.begin(), records.end(), [record](const auto& r) { return r.get() == record; }),
                  records.end());
    DropHooksWithoutRecords();
}

void PlaceMarkFor(TopmostRecord& record, const ui::Rect& strip, const std::vector<uint32_t>& before, bool hint) {
    HWND window = record.window;
    const std::vector<uint32_t> after = ScreenPixels(strip);
    const int dpi = TitleDpi(window);
    const auto placement = PlaceMark(before, after, strip, ui::ToRect(VisibleFrame(window)), MeasureMark(dpi), hint);
    if (!placement) {
        return;
    }
    record.placement = *placement;
    auto overlay = std::make_unique<Mark>(&record);
    if (!ui::CreateTopLevel(overlay.get(), kMarkTitle, WS_POPUP,
                            WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT | WS_EX_TOPMOST, 0,
                            0, 1, 1, nullptr)) {
        return;
    }
    record.overlay = std::move(overlay);
    if (::IsWindow(window) && !::IsIconic(window) && ::IsWindowVisible(window)) {
        RefreshMark(record, true);
    } else {
        HideMark(record);
    }
}

void MakeTopmostAndMark(HWND window) {
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    if (!SetTopmostState(window, true)) {
        ShowTopmostFailure(processId);
        return;
    }
    auto owned = std::make_unique<TopmostRecord>();
    TopmostRecord* record = owned.get();
    record->window = window;
    record->processId = processId;
    Track().records.push_back(std::move(owned));

    const ui::Rect strip = TitleStripOf(window);
    const std::vector<uint32_t> before = ScreenPixels(strip);
    const std::u16string title = TitleOf(window);
    record->ourTitle = kTitlePrefix + title;
    const std::u16string ourTitle = record->ourTitle;
    // While the title is sent, events of hooks already installed for the process are served; a window that closed
    // meanwhile has taken its record with it.
    const bool titleChanged = SendTitle(window, ourTitle);
    if (!IsListed(record)) {
        return;
    }
    record->titleChanged = titleChanged;
    InstallEventHooks(processId);
    if (::IsIconic(window)) {
        return;
    }
    ::DwmFlush();
    (void)WaitPumpingSent(kMarkSettleMs);
    ::DwmFlush();
    // The wait served window events: the window may have closed or been released meanwhile.
    if (!IsListed(record) || record->removing) {
        return;
    }
    PlaceMarkFor(*record, strip, before, !title.empty() && title.front() == u'+');
}

void OnTitleChanged(TopmostRecord& record) {
    if (!record.titleChanged) {
        return;
    }
    const std::u16string title = TitleOf(record.window);
    if (title == record.ourTitle || !record.burst.Allow(::GetTickCount())) {
        return;
    }
    record.ourTitle = kTitlePrefix + title;
    (void)SendTitle(record.window, record.ourTitle);
}

void HandleWindowEvent(DWORD event, HWND window, LONG objectId, LONG childId) {
    if (event == EVENT_SYSTEM_FOREGROUND) {
        for (const auto& record : Track().records) {
            if (record->window == window && !record->removing) {
                RefreshMark(*record, true);
            }
        }
        return;
    }
    TopmostRecord* record = RecordFor(window);
    switch (DecideEvent(event, objectId, childId, record && !record->removing)) {
        case EventAction::kHideMark:
            HideMark(*record);
            break;
        case EventAction::kRaiseMark:
            RefreshMark(*record, true);
            break;
        case EventAction::kMoveMark:
            RefreshMark(*record, false);
            break;
        case EventAction::kRelease:
            ReleaseTopmostRecord(record, false);
            break;
        case EventAction::kTitleChanged:
            OnTitleChanged(*record);
            break;
        case EventAction::kNone:
            break;
    }
}

void CALLBACK OnWindowEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG objectId, LONG childId, DWORD, DWORD) {
    ui::CatchAll([&] { HandleWindowEvent(event, window, objectId, childId); });
}

// The window the key acts on: the foreground's root, unless it is the shell's own or hidden.
HWND ChooseWindow() {
    HWND window = ::GetForegroundWindow();
    if (!window || !(window = ::GetAncestor(window, GA_ROOT))) {
        return nullptr;
    }
    if (window == ::GetShellWindow() || window == ::GetDesktopWindow()) {
        return nullptr;
    }
    wchar_t className[64] = {};
    ::GetClassNameW(window, className, 64);
    if (IsShellWindowClass(base::FromWide(className)) || !::IsWindowVisible(window)) {
        return nullptr;
    }
    return window;
}

}  // namespace

}  // namespace prm::mini

namespace prm::app {

void ToggleTopmostOfForeground() {
    using namespace mini;
    HWND window = ChooseWindow();
    if (!window) {
        return;
    }
    TopmostRecord* record = RecordFor(window);
    switch (DecideToggle(IsTopmost(window), record != nullptr, record && record->removing)) {
        case ToggleAction::kRelease:
            ReleaseTopmostRecord(record, true);
            break;
        case ToggleAction::kClearForeign:
            (void)SetTopmostState(window, false);
            break;
        case ToggleAction::kReapply:
            if (SetTopmostState(window, true) && IsListed(record) && !record->removing) {
                RefreshMark(*record, true);
            }
            break;
        case ToggleAction::kMakeTopmost:
            MakeTopmostAndMark(window);
            break;
        case ToggleAction::kNone:
            break;
    }
}

// Last made first, so windows stacked by the user come back in the order they were raised.
void ReleaseAllTopmost() {
    using namespace mini;
    std::vector<TopmostRecord*> records;
    for (const auto& record : Track().records) {
        records.push_back(record.get());
    }
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        if (IsListed(*it)) {
            ReleaseTopmostRecord(*it, true);
        }
    }
}

void DropUnusedEventHooks() {
    mini::DropHooksWithoutRecords();
}

}  // namespace prm::app
