#include "expander/desktop_win.h"

#include <windows.h>

#include <vector>

#include "app/app_state_win.h"
#include "app/mailbox.h"
#include "app/messages.h"
#include "base/text_units.h"
#include "expander/expander_runtime_win.h"
#include "expander/field_classes.h"
#include "expander/uia_win.h"

namespace prm::expander {

namespace {

// The mandatory integrity level of a process token (its SID's last sub-authority); 0 when it cannot be read.
DWORD IntegrityOf(HANDLE process) {
    HANDLE token = nullptr;
    if (!::OpenProcessToken(process, TOKEN_QUERY, &token)) {
        return 0;
    }
    DWORD level = 0;
    DWORD size = 0;
    ::GetTokenInformation(token, TokenIntegrityLevel, nullptr, 0, &size);
    std::vector<BYTE> buffer(size);
    if (size != 0 && ::GetTokenInformation(token, TokenIntegrityLevel, buffer.data(), size, &size)) {
        const auto* label = reinterpret_cast<const TOKEN_MANDATORY_LABEL*>(buffer.data());
        const UCHAR count = *::GetSidSubAuthorityCount(label->Label.Sid);
        if (count > 0) {
            level = *::GetSidSubAuthority(label->Label.Sid, count - 1);
        }
    }
    ::CloseHandle(token);
    return level;
}

}  // namespace

CallStatus SendToTarget(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR& result, UINT timeoutMs) {
    ::SetLastError(0);
    if (::SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG | SMTO_BLOCK, timeoutMs, &result)) {
        return CallStatus::kOk;
    }
    const DWORD error = ::GetLastError();
    // A hung window is refused at once (ERROR_TIMEOUT as well): both mean "no answer in time".
    return error == ERROR_TIMEOUT || error == 0 ? CallStatus::kTimedOut : CallStatus::kFailed;
}

Win32Platform::Win32Platform(ExpanderRuntime* run) : run_(run) {
    ownIntegrity_ = IntegrityOf(::GetCurrentProcess());
}

Win32Platform::~Win32Platform() {
    SetHoldTimer(false);
    ForgetTranslations();
}

void Win32Platform::ForgetTranslations() {
    for (auto& [key, translation] : translations_) {
        base::WipeString(translation.text);
    }
    translations_.clear();
}

WindowId Win32Platform::FocusOfThread(uint32_t threadId) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (threadId == 0 || !::GetGUIThreadInfo(threadId, &info)) {
        return 0;
    }
    return ToWindowId(info.hwndFocus);
}

bool Win32Platform::SameField(WindowId earlier, WindowId later) {
    if (earlier == later) {
        return true;
    }
    if (earlier == 0 || later == 0) {
        return false;
    }
    const HWND a = ToHwnd(earlier);
    const HWND b = ToHwnd(later);
    return IsSameFieldMove(ClassName(earlier), ClassName(later), ::GetAncestor(a, GA_ROOT) == ::GetAncestor(b, GA_ROOT),
                           ::GetWindowThreadProcessId(a, nullptr) == ::GetWindowThreadProcessId(b, nullptr));
}

std::u16string Win32Platform::ClassName(WindowId window) {
    if (window != 0 && window == cachedClassWindow_) {
        return cachedClass_;
    }
    wchar_t name[256] = {};
    const int length = window != 0 ? ::GetClassNameW(ToHwnd(window), name, 256) : 0;
    std::u16string className(reinterpret_cast<const char16_t*>(name), length > 0 ? static_cast<size_t>(length) : 0);
    if (length > 0) {
        cachedClassWindow_ = window;
        cachedClass_ = className;
    }
    return className;
}

size_t Win32Platform::SendInput(std::span<const InputEvent> inputs) {
    if (inputs.empty()) {
        return 0;
    }
    if (deferSends_) {
        if (deferred_.empty()) {
            ::PostThreadMessageW(::GetCurrentThreadId(), WM_APP_SEND_DEFERRED, 0, 0);
        }
        deferred_.emplace_back(inputs.begin(), inputs.end());
        return inputs.size();
    }
    std::vector<INPUT> records(inputs.size());
    for (size_t i = 0; i < inputs.size(); ++i) {
        const InputEvent& input = inputs[i];
        INPUT& record = records[i];
        record.type = INPUT_KEYBOARD;
        record.ki.wVk = input.unicode ? 0 : input.vk;
        record.ki.wScan = input.scan;
        record.ki.dwFlags = (input.unicode ? KEYEVENTF_UNICODE : 0) | (input.up ? KEYEVENTF_KEYUP : 0) |
                            (input.extended ? KEYEVENTF_EXTENDEDKEY : 0);
        record.ki.dwExtraInfo = static_cast<ULONG_PTR>(input.extra);
    }
    const UINT inserted = ::SendInput(static_cast<UINT>(records.size()), records.data(), sizeof(INPUT));
    // The records carry body characters.
    base::WipeMemory(records.data(), records.size() * sizeof(INPUT));
    return inserted;
}

std::vector<uint16_t> Win32Platform::FlushDeferredSends() {
    std::vector<uint16_t> refused;
    std::vector<std::vector<InputEvent>> batches;
    batches.swap(deferred_);
    for (std::vector<InputEvent>& batch : batches) {
        if (SendInput(batch) < batch.size()) {
            const InputEvent& last = batch.back();
            if (InputTag::KindOf(last.extra) == TagKind::kReplayEnd) {
                refused.push_back(InputTag::SequenceOf(last.extra));
            }
        }
        base::WipeMemory(batch.data(), batch.size() * sizeof(InputEvent));
    }
    return refused;
}

void Win32Platform::PostNotice(ExpanderNotice notice) {
    if (HWND main = app::MainWindow()) {
        ::PostMessageW(main, app::WM_APP_EXPANDER_NOTICE, static_cast<WPARAM>(notice), 0);
    }
}

DWORD Win32Platform::OwnerOf(WindowId window, DWORD& process) {
    if (window == 0 || window != cachedOwnerWindow_) {
        cachedOwnerProcess_ = 0;
        cachedOwnerThread_ = ::GetWindowThreadProcessId(ToHwnd(window), &cachedOwnerProcess_);
        cachedOwnerWindow_ = cachedOwnerThread_ != 0 ? window : 0;
    }
    process = cachedOwnerProcess_;
    return cachedOwnerThread_;
}

bool Win32Platform::BelongsToThisProcess(WindowId window) {
    DWORD process = 0;
    (void)OwnerOf(window, process);
    return process == ::GetCurrentProcessId();
}

KeyTarget Win32Platform::ForegroundTarget() {
    // One question instead of two (each is a round trip to Wine's server on every key): the active window of the
    // foreground thread is the foreground window, and the same answer names that thread's focus.
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    KeyTarget target;
    if (!::GetGUIThreadInfo(0, &info) || !info.hwndActive) {
        return target;
    }
    target.foreground = ToWindowId(info.hwndActive);
    DWORD process = 0;
    target.threadId = OwnerOf(target.foreground, process);
    target.processId = process;
    target.focus = info.hwndFocus ? ToWindowId(info.hwndFocus) : target.foreground;
    return target;
}

bool Win32Platform::IsPasswordEdit(WindowId window) {
    const std::u16string name = ClassName(window);
    return name.size() == 4 && base::AsciiEqualsIgnoreCase(name, u"Edit", 4) &&
           (::GetWindowLongW(ToHwnd(window), GWL_STYLE) & ES_PASSWORD) != 0;
}

Modifiers Win32Platform::PhysicalModifiers() {
    auto down = [](int vk) { return (::GetAsyncKeyState(vk) & 0x8000) != 0; };
    Modifiers modifiers;
    modifiers.shift = down(VK_SHIFT);
    modifiers.ctrl = down(VK_CONTROL);
    modifiers.alt = down(VK_MENU);
    modifiers.win = down(VK_LWIN) || down(VK_RWIN);
    return modifiers;
}

int Win32Platform::Translate(uint32_t vk,
                             uint32_t scan,
                             const Modifiers& modifiers,
                             bool capsLock,
                             uint32_t threadId,
                             std::u16string& out) {
    const HKL layout = ::GetKeyboardLayout(threadId);
    if (layout != translationsLayout_) {
        ForgetTranslations();
        translationsLayout_ = layout;
    }
    const uint32_t key = ((vk & 0xFFu) << 24) | ((scan & 0xFFFFu) << 8) | (modifiers.shift ? 1u : 0u) |
                         (modifiers.ctrl ? 2u : 0u) | (modifiers.alt ? 4u : 0u) | (capsLock ? 8u : 0u);
    if (const auto found = translations_.find(key); found != translations_.end()) {
        out = found->second.text;
        return found->second.result;
    }
    BYTE state[256] = {};
    if (modifiers.shift) {
        state[VK_SHIFT] = state[VK_LSHIFT] = 0x80;
    }
    if (modifiers.ctrl) {
        state[VK_CONTROL] = state[VK_LCONTROL] = 0x80;
    }
    if (modifiers.alt) {
        state[VK_MENU] = state[VK_RMENU] = 0x80;
    }
    if (capsLock) {
        state[VK_CAPITAL] = 1;
    }
    wchar_t buffer[8] = {};
    // Flag 4: leave the keyboard's dead-key state alone, so the user's next key still composes.
    const int result = ::ToUnicodeEx(vk, scan, state, buffer, 8, 4, layout);
    out.assign(reinterpret_cast<const char16_t*>(buffer), result > 0 ? static_cast<size_t>(result) : 0);
    base::WipeMemory(buffer, sizeof buffer);
    constexpr size_t kMaxTranslations = 1024;
    if (translations_.size() >= kMaxTranslations) {
        ForgetTranslations();
    }
    translations_.emplace(key, Translation{result, out});
    return result;
}

bool Win32Platform::IsElevated(uint32_t processId) {
    if (processId == cachedProcess_ && processId != 0) {
        return cachedElevated_;
    }
    bool elevated = true;
    if (HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId)) {
        const DWORD level = IntegrityOf(process);
        elevated = level == 0 || level > ownIntegrity_;
        ::CloseHandle(process);
    }
    cachedProcess_ = processId;
    cachedElevated_ = elevated;
    return elevated;
}

void Win32Platform::SetHoldTimer(bool running) {
    // A thread timer without a window: WM_TIMER arrives in the monitor thread's loop.
    if (running && timer_ == 0) {
        timer_ = ::SetTimer(nullptr, 0, 500, nullptr);
    } else if (!running && timer_ != 0) {
        ::KillTimer(nullptr, timer_);
        timer_ = 0;
    }
}

void Win32Platform::Enqueue(Request request) {
    if (run_) {
        EnqueueRequest(*run_, std::move(request));
    }
}

std::vector<int32_t> Win32Platform::FocusedElementId(uint32_t processId) {
    return UiaFocusedRuntimeId(processId);
}

ExcelEditState Win32Platform::ReadExcelEdit(WindowId xlmain, size_t count, int detail) {
    return UiaReadExcelEdit(ToHwnd(xlmain), count, detail);
}

bool Win32Platform::PostUnlockRequest(UnlockRequestInfo info) {
    HWND main = app::MainWindow();
    if (!main) {
        return false;
    }
    // Only a token crosses: a message forged by another process names no record and is ignored.
    auto& mailbox = app::MainMailbox();
    const uint64_t token = mailbox.Deposit(std::make_unique<UnlockRecord>(std::move(info)));
    if (::PostMessageW(main, app::WM_APP_UNLOCK_REQUEST, 0, static_cast<LPARAM>(token))) {
        return true;
    }
    (void)mailbox.Take(token);
    return false;
}

bool Win32Platform::PostRedeliver(RedeliverJob& job) {
    HWND main = app::MainWindow();
    if (!main) {
        return false;
    }
    auto& mailbox = app::MainMailbox();
    const uint64_t token = mailbox.Deposit(std::make_unique<RedeliverRecord>(std::move(job)));
    if (::PostMessageW(main, app::WM_APP_REDELIVER, 0, static_cast<LPARAM>(token))) {
        return true;
    }
    if (auto record = mailbox.Take(token)) {
        job = std::move(static_cast<RedeliverRecord&>(*record).job);
    }
    return false;
}

WindowId Win32Platform::ForegroundFocus() {
    return ForegroundTarget().focus;
}

std::u16string Win32Platform::TopLevelClassName(WindowId window) {
    return ClassName(ToWindowId(::GetAncestor(ToHwnd(window), GA_ROOT)));
}

uint32_t Win32Platform::Style(WindowId window) {
    return static_cast<uint32_t>(::GetWindowLongW(ToHwnd(window), GWL_STYLE));
}

bool Win32Platform::IsHung(WindowId window) {
    const HWND root = ::GetAncestor(ToHwnd(window), GA_ROOT);
    return ::IsHungAppWindow(root ? root : ToHwnd(window)) != FALSE;
}

void Win32Platform::PostRequestDone(uint16_t seq) {
    if (const DWORD thread = run_ ? run_->monitorThreadId.load() : 0) {
        ::PostThreadMessageW(thread, WM_APP_REQUEST_DONE, seq, 0);
    }
}

bool Win32Platform::PostHoldRequest(uint32_t expectedCount) {
    const DWORD thread = run_ ? run_->monitorThreadId.load() : 0;
    return thread != 0 && ::PostThreadMessageW(thread, WM_APP_HOLD_REQUEST, expectedCount, 0) != FALSE;
}

}  // namespace prm::expander
