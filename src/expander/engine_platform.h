#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "expander/excel.h"
#include "expander/input_events.h"
#include "expander/request.h"

namespace prm::expander {

// How a message to another application's window ended.
enum class CallStatus : uint8_t { kOk, kFailed, kTimedOut };

// Window styles the engine tests.
inline constexpr uint32_t kStyleMultiline = 0x0004;  // ES_MULTILINE
inline constexpr uint32_t kStylePassword = 0x0020;   // ES_PASSWORD
inline constexpr uint32_t kStyleReadOnly = 0x0800;   // ES_READONLY

// The caret's line of an edit control: the selection and the line's text up to at least the caret.
struct EditCaretLine {
    uint32_t selStart = 0;
    uint32_t selEnd = 0;
    uint32_t column = 0;  // the caret's offset in its line
    std::u16string line;

    EditCaretLine() = default;
    EditCaretLine(const EditCaretLine&) = delete;
    EditCaretLine& operator=(const EditCaretLine&) = delete;
    ~EditCaretLine() { base::WipeString(line); }
};

// UI Automation's answer about the focused element.
struct FieldProbe {
    bool found = false;
    bool isPassword = false;
    bool multiline = false;
    bool editable = false;
    bool readOnly = false;
    bool hasTextPattern = false;
};

// A reader's answer: up to the asked number of characters in front of the caret, and the one behind it (or 0).
struct CaretText {
    bool ok = false;
    std::u16string before;
    char16_t after = 0;

    CaretText() = default;
    CaretText(CaretText&&) noexcept = default;
    CaretText& operator=(CaretText&&) noexcept = default;
    ~CaretText() { base::WipeString(before); }
};

// The input method's two answers about a window.
struct ImeAnswer {
    CallStatus status = CallStatus::kFailed;
    bool hasImeWindow = false;
    bool open = false;
    uint32_t conversion = 0;
};

// What the main thread needs to ask for the password after an abbreviation was detected while locked.
struct UnlockRequestInfo {
    WindowId foreground = 0;
    WindowId focus = 0;
    uint32_t threadId = 0;
    uint32_t processId = 0;
    int64_t entry = -1;  // the snippet's position in the file
    bool hangul = false;
    bool ignoreCase = false;
    bool retype = false;
    std::vector<int32_t> elementId;  // UI Automation runtime id of the field, only with retype
};

// A block of memory in the target process that a Scintilla editor reads the body from. The real one is wiped and
// released when destroyed.
class RemoteBlock {
public:
    virtual ~RemoteBlock() = default;
    [[nodiscard]] virtual bool Write(std::span<const uint8_t> bytes) = 0;
    [[nodiscard]] virtual uint64_t Address() const = 0;
};

// What the replacement engine needs of the system: the focus, other applications' fields (edit controls by their
// messages, Scintilla by its message set, anything else through UI Automation), the input method, SendInput, and
// posting to the monitor and the main window. The real one runs on the worker thread (Redeliver also on the main
// thread); tests pass a fake target that can answer late, refuse or lie. Every message to a target is bounded.
class EnginePlatform {
public:
    virtual ~EnginePlatform() = default;

    [[nodiscard]] virtual uint64_t NowMs() = 0;
    virtual void Sleep(uint32_t ms) = 0;

    [[nodiscard]] virtual WindowId Foreground() = 0;
    [[nodiscard]] virtual WindowId FocusOfThread(uint32_t threadId) = 0;
    // The focused window of the foreground window's thread.
    [[nodiscard]] virtual WindowId ForegroundFocus() = 0;
    [[nodiscard]] virtual bool SameField(WindowId earlier, WindowId later) = 0;
    [[nodiscard]] virtual std::u16string ClassName(WindowId window) = 0;
    [[nodiscard]] virtual std::u16string TopLevelClassName(WindowId window) = 0;
    [[nodiscard]] virtual uint32_t Style(WindowId window) = 0;
    [[nodiscard]] virtual bool WindowExists(WindowId window) = 0;
    [[nodiscard]] virtual bool IsHung(WindowId window) = 0;

    [[nodiscard]] virtual bool PhysicalKeyDown(uint32_t vk) = 0;
    [[nodiscard]] virtual uint32_t ScanCodeOf(uint32_t vk) = 0;
    [[nodiscard]] virtual size_t SendInput(std::span<const InputEvent> inputs) = 0;
    virtual void PostRequestDone(uint16_t seq) = 0;
    // Asks the monitor thread to start holding (text-match); false when the message could not be posted.
    [[nodiscard]] virtual bool PostHoldRequest(uint32_t expectedCount) = 0;
    virtual void PostNotice(ExpanderNotice notice) = 0;

    // Standard and rich edit controls.
    [[nodiscard]] virtual CallStatus ReadEditCaret(WindowId window, EditCaretLine& out) = 0;
    // Selects [start, end). The selection and the replacement are two messages, so the engine learns which of
    // them went unanswered: a message whose sender gave up is still carried out when the target gets to it.
    [[nodiscard]] virtual CallStatus SelectEditRange(WindowId window, uint32_t start, uint32_t end) = 0;
    // Replaces the selection with `text` as one undoable step, then scrolls the caret into view.
    [[nodiscard]] virtual CallStatus ReplaceEditSelection(WindowId window, std::u16string_view text) = 0;

    // Scintilla: a message whose answer is a number, the document's code page conversions (no best-fit mapping,
    // false when a character is lost), and a block in the target process.
    [[nodiscard]] virtual CallStatus SendEditorMessage(WindowId window,
                                                       uint32_t message,
                                                       uint64_t wParam,
                                                       int64_t lParam,
                                                       int64_t& result) = 0;
    [[nodiscard]] virtual bool ToCodePage(uint32_t codePage, std::u16string_view text, std::vector<uint8_t>& out) = 0;
    [[nodiscard]] virtual std::u16string FromCodePage(uint32_t codePage, std::span<const uint8_t> bytes) = 0;
    [[nodiscard]] virtual std::unique_ptr<RemoteBlock> ReserveRemoteBlock(uint32_t processId, size_t bytes) = 0;

    // UI Automation (none under Wine: the probe reports nothing found).
    [[nodiscard]] virtual FieldProbe ProbeField(uint32_t processId) = 0;
    // The text in front of the empty caret range, moved back by `codePoints` characters; false when there is no
    // such range. `after` is the character behind the caret.
    [[nodiscard]] virtual bool UiaReadCaret(uint32_t processId, size_t codePoints, CaretText& out) = 0;
    // The runtime id of the focused element of the process; empty when there is none.
    [[nodiscard]] virtual std::vector<int32_t> FocusedElementId(uint32_t processId) = 0;

    // Hands an unlock request to the main thread; false when it could not.
    [[nodiscard]] virtual bool PostUnlockRequest(UnlockRequestInfo info) = 0;

    // Excel: one reading of the cell being edited under the top-level window `xlmain` (UI Automation).
    [[nodiscard]] virtual ExcelEditState ReadExcelEdit(WindowId xlmain, size_t count, int detail) = 0;

    // The input method of the focused window (WM_IME_CONTROL, 300 ms each) and the thread's layout language.
    [[nodiscard]] virtual ImeAnswer QueryIme(WindowId focus) = 0;
    [[nodiscard]] virtual bool KeyboardLayoutIsKorean(uint32_t threadId) = 0;
};

}  // namespace prm::expander
