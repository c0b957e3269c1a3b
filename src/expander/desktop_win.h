#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "expander/engine_platform.h"
#include "expander/monitor_platform.h"

namespace prm::expander {

inline HWND ToHwnd(WindowId window) {
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(window));
}
inline WindowId ToWindowId(HWND window) {
    return static_cast<WindowId>(reinterpret_cast<uintptr_t>(window));
}

// The expander's view of the real desktop. One instance per thread (the monitor's holds the hold timer and the
// elevation cache, the worker's owns the UI Automation client); the main thread makes one for re-delivery.
struct ExpanderRuntime;

class Win32Platform final : public MonitorPlatform, public EnginePlatform {
public:
    // `run`: the run whose monitor and queue this thread talks to (none on the main thread).
    explicit Win32Platform(ExpanderRuntime* run = nullptr);
    ~Win32Platform() override;
    Win32Platform(const Win32Platform&) = delete;
    Win32Platform& operator=(const Win32Platform&) = delete;

    // Shared by both interfaces.
    uint64_t NowMs() override { return ::GetTickCount64(); }
    WindowId Foreground() override { return ToWindowId(::GetForegroundWindow()); }
    WindowId FocusOfThread(uint32_t threadId) override;
    bool SameField(WindowId earlier, WindowId later) override;
    std::u16string ClassName(WindowId window) override;
    size_t SendInput(std::span<const InputEvent> inputs) override;
    void PostNotice(ExpanderNotice notice) override;

    // MonitorPlatform.
    bool BelongsToThisProcess(WindowId window) override;
    KeyTarget ForegroundTarget() override;
    bool IsPasswordEdit(WindowId window) override;
    Modifiers PhysicalModifiers() override;
    bool CapsLockOn() override { return (::GetKeyState(VK_CAPITAL) & 1) != 0; }
    int Translate(uint32_t vk,
                  uint32_t scan,
                  const Modifiers& modifiers,
                  bool capsLock,
                  uint32_t threadId,
                  std::u16string& out) override;
    bool IsElevated(uint32_t processId) override;
    void SetHoldTimer(bool running) override;
    void Enqueue(Request request) override;
    bool PostRedeliver(RedeliverJob& job) override;

    // EnginePlatform.
    void Sleep(uint32_t ms) override { ::Sleep(ms); }
    WindowId ForegroundFocus() override;
    std::u16string TopLevelClassName(WindowId window) override;
    uint32_t Style(WindowId window) override;
    bool WindowExists(WindowId window) override { return ::IsWindow(ToHwnd(window)) != FALSE; }
    bool IsHung(WindowId window) override;
    bool PhysicalKeyDown(uint32_t vk) override { return (::GetAsyncKeyState(static_cast<int>(vk)) & 0x8000) != 0; }
    uint32_t ScanCodeOf(uint32_t vk) override { return ::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC); }
    void PostRequestDone(uint16_t seq) override;
    bool PostHoldRequest(uint32_t expectedCount) override;
    CallStatus ReadEditCaret(WindowId window, EditCaretLine& out) override;
    CallStatus SelectEditRange(WindowId window, uint32_t start, uint32_t end) override;
    CallStatus ReplaceEditSelection(WindowId window, std::u16string_view text) override;
    CallStatus SendEditorMessage(WindowId window,
                                 uint32_t message,
                                 uint64_t wParam,
                                 int64_t lParam,
                                 int64_t& result) override;
    bool ToCodePage(uint32_t codePage, std::u16string_view text, std::vector<uint8_t>& out) override;
    std::u16string FromCodePage(uint32_t codePage, std::span<const uint8_t> bytes) override;
    std::unique_ptr<RemoteBlock> ReserveRemoteBlock(uint32_t processId, size_t bytes) override;
    FieldProbe ProbeField(uint32_t processId) override;
    bool UiaReadCaret(uint32_t processId, size_t codePoints, CaretText& out) override;
    ImeAnswer QueryIme(WindowId focus) override;
    bool KeyboardLayoutIsKorean(uint32_t threadId) override;
    std::vector<int32_t> FocusedElementId(uint32_t processId) override;
    ExcelEditState ReadExcelEdit(WindowId xlmain, size_t count, int detail) override;
    bool PostUnlockRequest(UnlockRequestInfo info) override;

    // Inside the monitor's hook procedure SendInput must not run: the system would have to call this thread's own
    // hook for the new input while it is still inside the hook, and under Wine that stalls the thread until the
    // hook times out. Sends made meanwhile are queued and carried out from the thread's loop.
    void SetDeferSends(bool defer) { deferSends_ = defer; }
    std::vector<uint16_t> FlushDeferredSends() override;

private:
    ExpanderRuntime* run_ = nullptr;
    bool deferSends_ = false;
    std::vector<std::vector<InputEvent>> deferred_;
    DWORD ownIntegrity_ = 0;
    DWORD cachedProcess_ = 0;
    bool cachedElevated_ = false;
    // The class of the window asked last: asked for every key, and another process's class name costs a round
    // trip to the window server under Wine. A window's class never changes.
    WindowId cachedClassWindow_ = 0;
    std::u16string cachedClass_;
    // The thread and process of the window asked last (they never change for a window).
    WindowId cachedOwnerWindow_ = 0;
    DWORD cachedOwnerThread_ = 0;
    DWORD cachedOwnerProcess_ = 0;
    // Translations of keys already seen with the same modifiers, Caps Lock and layout: ToUnicodeEx is one of the
    // dearest calls of the hook under Wine, and its answer depends on nothing else (the dead-key state is left
    // alone). Emptied when it grows large and when the monitor stops.
    struct Translation {
        int result = 0;
        std::u16string text;
    };
    HKL translationsLayout_ = nullptr;
    std::unordered_map<uint32_t, Translation> translations_;

    DWORD OwnerOf(WindowId window, DWORD& process);
    void ForgetTranslations();
    UINT_PTR timer_ = 0;
};

// Every message to another application's window: SMTO_ABORTIFHUNG | SMTO_BLOCK and a time-out.
CallStatus SendToTarget(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR& result, UINT timeoutMs);

}  // namespace prm::expander
