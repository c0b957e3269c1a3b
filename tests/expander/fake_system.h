#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "expander/engine.h"
#include "expander/engine_platform.h"
#include "expander/monitor.h"
#include "expander/monitor_platform.h"

namespace prm::expander::testing {

// A text field of a fake application. Edit-like fields keep lines apart with CR LF (rich edit: CR); anything else
// takes typed characters the same way.
struct FakeField {
    WindowId id = 0;
    WindowId topLevel = 0;
    std::u16string className = u"Edit";
    std::u16string topLevelClass = u"Notepad";
    uint32_t style = kStyleMultiline;
    uint32_t threadId = 0;
    uint32_t processId = 0;
    std::u16string text;
    size_t caret = 0;
    std::optional<size_t> anchor;  // the selection's other end while a range is selected

    // Behaviour of the application.
    int readFailures = 0;                        // this many ReadEditCaret calls fail
    uint64_t readMs = 0;                         // how long a ReadEditCaret call keeps the caller waiting
    CallStatus selectStatus = CallStatus::kOk;   // what EM_SETSEL answers
    CallStatus replaceStatus = CallStatus::kOk;  // what EM_REPLACESEL answers
    // A message that timed out is still carried out, as Win32 does, once the application next takes a message or
    // a key; false: it never gets to it.
    bool lateDelivery = false;
    bool selectThrows = false;  // preparing EM_SETSEL runs out of memory
    std::vector<std::function<void(FakeField&)>> lateMessages;
    bool hung = false;
    bool acceptsKeys = true;  // false: keys vanish (an input method composing elsewhere); the test sets the text
    FieldProbe probe;         // UI Automation's answer for this field's process
    bool uiaText = false;     // UI Automation can read the text before the caret

    // A Scintilla editor: its document is `text` in `codePage` (65001 UTF-8, or 1252 which holds Latin-1 only),
    // positions in bytes. `editorAnswers` false: every editor message goes unanswered.
    bool editorAnswers = true;
    bool editorReadOnly = false;
    int64_t codePage = 65001;
    int64_t eolMode = 0;  // 0 CR LF, 1 CR, 2 LF

    int caretReads = 0;    // ReadEditCaret calls
    int replaceCalls = 0;  // EM_REPLACESEL calls and SCI_REPLACESEL inside an undo action (each one undoable step)
    int typedKeys = 0;     // key-downs that reached the field
};

// The system as the expander sees it: one desktop of fake fields, the user's keyboard, SendInput that loops
// tagged input back through the monitor's hook, thread messages, and a clock that only moves when told (or when
// the engine sleeps). Worker requests run when the test says so.
class FakeSystem final : public MonitorPlatform, public EnginePlatform {
public:
    FakeSystem();
    ~FakeSystem() override;

    FakeField& AddField(WindowId id, std::u16string className, uint32_t style = kStyleMultiline);
    void Focus(WindowId field);  // makes the field's top-level window the foreground and the field its focus
    FakeField& Field(WindowId id) { return fields_.at(id); }
    void InstallSnippets(std::vector<Snippet> snippets, RuleOptions options = {});

    // The user's keyboard: one key down and up through the hook (what passes reaches the focused field).
    void Press(uint32_t vk, bool up);
    // A key released where the hook does not see it (on another desktop, as after Ctrl+Alt+Del).
    void ReleaseUnseen(uint32_t vk);
    void Tap(uint32_t vk);
    void TapWith(uint32_t modifierVk, uint32_t vk);
    void Type(std::u16string_view text);         // letters, digits, space, '.', ',' and '\n' (Enter)
    void TypeUnicode(std::u16string_view text);  // VK_PACKET keys, as a helper injecting Hangul sends them
    void Click();

    // Delivers pending input and thread messages; runs queued requests on the engine.
    void Pump();
    void RunWorker();
    size_t QueuedRequests() const { return queue_.size(); }
    std::deque<Request>& Queue() { return queue_; }
    // With `slowInput` set, synthesised input waits in the system's queue until the test delivers it.
    void DeliverInput(size_t count);
    size_t PendingInput() const { return pendingInput_.size(); }
    // Moves the clock, firing the hold timer every 500 ms while it runs.
    void Advance(uint64_t ms);

    Monitor& monitor() { return *monitor_; }
    Engine& engine() { return *engine_; }
    ExpanderShared& shared() { return shared_; }

    // Knobs and observations.
    bool capsLock = false;  // the system's toggle: a Caps Lock key-down that reaches it flips it
    int capsLockQueries = 0;
    int modifierQueries = 0;
    size_t sendLimit = SIZE_MAX;           // inputs a SendInput call inserts at most
    bool slowInput = false;                // synthesised input travels only when DeliverInput says so
    bool deferInHook = false;              // sends made inside the hook wait for FlushDeferredSends, as on Win32
    std::function<void()> onSleep;         // runs whenever the engine sleeps (a field that changes late)
    std::function<void()> onKeyStateRead;  // runs when the engine reads a key's physical state
    std::function<void()> onSelectRange;   // runs while the engine waits for EM_SETSEL's answer
    std::function<void()> onUiaRead;       // runs after UI Automation read the text before the caret
    bool imeWindow = false;
    ImeAnswer ime;
    bool koreanLayout = false;
    std::vector<ExpanderNotice> notices;
    std::vector<RedeliverJob> redeliveries;     // handed to the main thread
    std::vector<std::vector<InputEvent>> sent;  // every SendInput call
    bool timerRunning = false;
    uint64_t now = 100000;

    // MonitorPlatform and EnginePlatform.
    uint64_t NowMs() override { return now; }
    WindowId Foreground() override { return foreground_; }
    bool BelongsToThisProcess(WindowId window) override { return window == kOwnWindow; }
    KeyTarget ForegroundTarget() override;
    WindowId FocusOfThread(uint32_t threadId) override;
    bool SameField(WindowId earlier, WindowId later) override;
    std::u16string ClassName(WindowId window) override;
    bool IsPasswordEdit(WindowId window) override;
    Modifiers PhysicalModifiers() override;
    bool CapsLockOn() override {
        ++capsLockQueries;
        return capsLock;
    }
    int Translate(uint32_t vk,
                  uint32_t scan,
                  const Modifiers& modifiers,
                  bool capsLock,
                  uint32_t threadId,
                  std::u16string& out) override;
    bool IsElevated(uint32_t processId) override { return processId == kElevatedProcess; }
    size_t SendInput(std::span<const InputEvent> inputs) override;
    std::vector<uint16_t> FlushDeferredSends() override;
    void SetHoldTimer(bool running) override { timerRunning = running; }
    void Enqueue(Request request) override { queue_.push_back(std::move(request)); }
    bool PostRedeliver(RedeliverJob& job) override;
    void PostNotice(ExpanderNotice notice) override { notices.push_back(notice); }

    void Sleep(uint32_t ms) override;
    WindowId ForegroundFocus() override { return focus_; }
    std::u16string TopLevelClassName(WindowId window) override;
    uint32_t Style(WindowId window) override;
    bool WindowExists(WindowId window) override { return fields_.count(window) != 0; }
    bool IsHung(WindowId window) override;
    bool PhysicalKeyDown(uint32_t vk) override {
        if (onKeyStateRead) {
            onKeyStateRead();
        }
        return physical_[vk & 0xFF];
    }
    uint32_t ScanCodeOf(uint32_t vk) override { return vk + 0x100; }
    void PostRequestDone(uint16_t seq) override { doneMessages_.push_back(seq); }
    // The monitor thread's message loop answers at once unless told to stay silent.
    bool PostHoldRequest(uint32_t expectedCount) override {
        if (onHoldRequest) {
            onHoldRequest();
        }
        if (answerHoldRequests) {
            monitor_->OnHoldRequest(expectedCount);
        }
        return true;
    }
    bool answerHoldRequests = true;
    std::function<void()> onHoldRequest;  // runs before the monitor sees the request (the user types on)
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
    bool KeyboardLayoutIsKorean(uint32_t) override { return koreanLayout; }
    std::vector<int32_t> FocusedElementId(uint32_t) override { return focusedElementId; }
    ExcelEditState ReadExcelEdit(WindowId xlmain, size_t count, int detail) override {
        ++excelReads;
        return excelReader ? excelReader(xlmain, count, detail) : ExcelEditState{};
    }
    std::function<ExcelEditState(WindowId, size_t, int)> excelReader;  // Excel's cell as UI Automation shows it
    int excelReads = 0;
    bool PostUnlockRequest(UnlockRequestInfo info) override {
        unlockRequests.push_back(std::move(info));
        return true;
    }

    std::vector<int32_t> focusedElementId;
    std::vector<UnlockRequestInfo> unlockRequests;  // handed to the main thread

    static constexpr WindowId kOwnWindow = 0xFFFF;
    static constexpr uint32_t kElevatedProcess = 666;

    // What the editor's process holds in its reserved block (zeros once the block is released).
    std::vector<uint8_t> remoteBytes;
    bool remoteReleased = false;

private:
    std::pair<size_t, size_t> editorSelection_{0, 0};

    void Hook(const KeyEvent& event);
    void DeliverToApplication(const KeyEvent& event);
    void InsertIntoField(FakeField& field, std::u16string_view text);
    FakeField* FocusedField();

    ExpanderShared shared_;
    std::unique_ptr<Monitor> monitor_;
    std::unique_ptr<Engine> engine_;
    std::map<WindowId, FakeField> fields_;
    WindowId foreground_ = 0;
    WindowId focus_ = 0;
    bool physical_[256] = {};
    bool logical_[256] = {};  // modifier and Caps Lock key state as the application sees it
    std::deque<KeyEvent> pendingInput_;
    std::deque<uint16_t> doneMessages_;
    std::deque<Request> queue_;
    bool pumping_ = false;
    int inHook_ = 0;
    std::vector<std::vector<InputEvent>> deferred_;
};

}  // namespace prm::expander::testing
