#include <windows.h>

#include <imm.h>

#include <algorithm>
#include <vector>

#include "expander/desktop_win.h"
#include "expander/field_classes.h"
#include "expander/uia_win.h"

namespace prm::expander {

namespace {

constexpr UINT kTargetTimeoutMs = 700;
constexpr UINT kImeTimeoutMs = 300;
constexpr WPARAM kImcGetConversionMode = 1;
constexpr WPARAM kImcGetOpenStatus = 5;
constexpr uint32_t kMaxLineBuffer = 65000;

class ProcessBlock final : public RemoteBlock {
public:
    ProcessBlock(HANDLE process, void* address, size_t size) : process_(process), address_(address), size_(size) {}
    ~ProcessBlock() override {
        // The body must not stay behind in the other process.
        std::vector<uint8_t> zeros(size_);
        SIZE_T written = 0;
        ::WriteProcessMemory(process_, address_, zeros.data(), zeros.size(), &written);
        ::VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
        ::CloseHandle(process_);
    }
    bool Write(std::span<const uint8_t> bytes) override {
        SIZE_T written = 0;
        return bytes.size() <= size_ &&
               ::WriteProcessMemory(process_, address_, bytes.data(), bytes.size(), &written) &&
               written == bytes.size();
    }
    uint64_t Address() const override { return reinterpret_cast<uintptr_t>(address_); }

private:
    HANDLE process_;
    void* address_;
    size_t size_;
};

// A rich edit control counts a line break as one character in its positions but hands out CR LF in its text.
void CollapseCrLf(std::u16string& text) {
    size_t kept = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n' && kept > 0 && text[kept - 1] == u'\r') {
            continue;
        }
        text[kept++] = text[i];
    }
    std::fill(text.begin() + static_cast<std::ptrdiff_t>(kept), text.end(), u'\0');
    text.resize(kept);
}

// The control's whole text, LENGTH units as it reported, with a rich edit's CR LF counted as the one character
// its positions count.
CallStatus ReadWholeText(HWND edit, DWORD_PTR length, std::u16string& text) {
    constexpr DWORD_PTR kMaxText = 1u << 20;
    if (length > kMaxText) {
        return CallStatus::kFailed;
    }
    text.assign(length + 1, u'\0');
    DWORD_PTR copied = 0;
    const CallStatus status =
        SendToTarget(edit, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()), copied, kTargetTimeoutMs);
    if (status != CallStatus::kOk) {
        base::WipeString(text);
        return status;
    }
    std::fill(text.begin() + static_cast<std::ptrdiff_t>(std::min<DWORD_PTR>(copied, length)), text.end(), u'\0');
    text.resize(std::min<DWORD_PTR>(copied, length));
    wchar_t className[64] = {};
    ::GetClassNameW(edit, className, 64);
    if (IsRichEdit(reinterpret_cast<const char16_t*>(className))) {
        CollapseCrLf(text);
    }
    return CallStatus::kOk;
}

// The line [lineIndex, lineIndex + lineLength) cut from the control's whole text.
CallStatus ReadLineThroughText(HWND edit, uint32_t lineIndex, uint32_t lineLength, std::u16string& line) {
    DWORD_PTR length = 0;
    CallStatus status = SendToTarget(edit, WM_GETTEXTLENGTH, 0, 0, length, kTargetTimeoutMs);
    if (status != CallStatus::kOk) {
        return status;
    }
    std::u16string text;
    if ((status = ReadWholeText(edit, length, text)) != CallStatus::kOk) {
        return status;
    }
    if (text.size() >= static_cast<size_t>(lineIndex) + lineLength) {
        line.assign(text, lineIndex, lineLength);
    } else {
        status = CallStatus::kFailed;
    }
    base::WipeString(text);
    return status;
}

// The caret's line found in the whole text: from the last line break before the caret to the next one.
CallStatus CaretLineOfText(HWND edit, DWORD_PTR length, uint32_t caret, EditCaretLine& out) {
    std::u16string text;
    const CallStatus status = ReadWholeText(edit, length, text);
    if (status != CallStatus::kOk) {
        return status;
    }
    if (caret > text.size()) {
        base::WipeString(text);
        return CallStatus::kFailed;  // the text changed between the two questions
    }
    auto isBreak = [](char16_t unit) { return unit == u'\r' || unit == u'\n'; };
    size_t lineStart = caret;
    while (lineStart > 0 && !isBreak(text[lineStart - 1])) {
        --lineStart;
    }
    size_t lineEnd = caret;
    while (lineEnd < text.size() && !isBreak(text[lineEnd])) {
        ++lineEnd;
    }
    out.column = static_cast<uint32_t>(caret - lineStart);
    out.line.assign(text, lineStart, lineEnd - lineStart);
    base::WipeString(text);
    return CallStatus::kOk;
}

}  // namespace

CallStatus Win32Platform::ReadEditCaret(WindowId window, EditCaretLine& out) {
    const HWND edit = ToHwnd(window);
    DWORD start = 0;
    DWORD end = 0;
    DWORD_PTR result = 0;
    CallStatus status = SendToTarget(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end),
                                     result, kTargetTimeoutMs);
    if (status != CallStatus::kOk) {
        return status;
    }
    out.selStart = start;
    out.selEnd = end;
    // Wine's edit control has answered EM_GETLINE with a zero inside the copied text, with a line that ends before
    // the caret it reported in the same line, and with the high byte of the line's last character lost (a "사"
    // read back as U+00AC), and its rich edit has ended wordpad over it. While the whole text is no longer than a
    // line may be, the caret's line is cut from it (three questions instead of five); beyond that EM_GETLINE is
    // asked, and the whole text only when its answer is visibly wrong.
    DWORD_PTR textLength = 0;
    if ((status = SendToTarget(edit, WM_GETTEXTLENGTH, 0, 0, textLength, kTargetTimeoutMs)) != CallStatus::kOk) {
        return status;
    }
    if (textLength < kMaxLineBuffer) {
        return CaretLineOfText(edit, textLength, end, out);
    }
    DWORD_PTR line = 0;
    DWORD_PTR lineIndex = 0;
    DWORD_PTR lineLength = 0;
    if ((status = SendToTarget(edit, EM_LINEFROMCHAR, end, 0, line, kTargetTimeoutMs)) != CallStatus::kOk ||
        (status = SendToTarget(edit, EM_LINEINDEX, line, 0, lineIndex, kTargetTimeoutMs)) != CallStatus::kOk ||
        (status = SendToTarget(edit, EM_LINELENGTH, lineIndex, 0, lineLength, kTargetTimeoutMs)) != CallStatus::kOk) {
        return status;
    }
    if (static_cast<LONG_PTR>(lineIndex) < 0 || lineIndex > end) {
        return CallStatus::kFailed;
    }
    const uint32_t column = end - static_cast<uint32_t>(lineIndex);
    const uint32_t size = std::max<uint32_t>(static_cast<uint32_t>(lineLength), column) + 4;
    if (size > kMaxLineBuffer) {
        return CallStatus::kFailed;
    }
    std::u16string buffer(size, u'\0');
    buffer[0] = static_cast<char16_t>(size);  // EM_GETLINE reads the buffer size from its first unit
    DWORD_PTR copied = 0;
    status = SendToTarget(edit, EM_GETLINE, line, reinterpret_cast<LPARAM>(buffer.data()), copied, kTargetTimeoutMs);
    if (status != CallStatus::kOk) {
        base::WipeString(buffer);
        return status;
    }
    buffer.resize(std::min<size_t>(copied, size));
    if (buffer.find(u'\0') != std::u16string::npos || buffer.size() < column) {
        base::WipeString(buffer);
        const auto wanted = std::max<uint32_t>(static_cast<uint32_t>(lineLength), column);
        if ((status = ReadLineThroughText(edit, static_cast<uint32_t>(lineIndex), wanted, buffer)) != CallStatus::kOk) {
            return status;
        }
    }
    out.column = column;
    out.line = std::move(buffer);
    return CallStatus::kOk;
}

CallStatus Win32Platform::SelectEditRange(WindowId window, uint32_t start, uint32_t end) {
    DWORD_PTR result = 0;
    return SendToTarget(ToHwnd(window), EM_SETSEL, start, end, result, kTargetTimeoutMs);
}

CallStatus Win32Platform::ReplaceEditSelection(WindowId window, std::u16string_view text) {
    const HWND edit = ToHwnd(window);
    DWORD_PTR result = 0;
    std::u16string terminated(text);  // the message needs a terminating zero
    // wParam TRUE: the user can take the replacement back with one undo.
    const CallStatus status =
        SendToTarget(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(terminated.c_str()), result, kTargetTimeoutMs);
    base::WipeString(terminated);
    if (status == CallStatus::kOk) {
        (void)SendToTarget(edit, EM_SCROLLCARET, 0, 0, result, kTargetTimeoutMs);
    }
    return status;
}

CallStatus Win32Platform::SendEditorMessage(WindowId window,
                                            uint32_t message,
                                            uint64_t wParam,
                                            int64_t lParam,
                                            int64_t& result) {
    DWORD_PTR answer = 0;
    const CallStatus status = SendToTarget(ToHwnd(window), message, static_cast<WPARAM>(wParam),
                                           static_cast<LPARAM>(lParam), answer, kTargetTimeoutMs);
    result = static_cast<int64_t>(answer);
    return status;
}

bool Win32Platform::ToCodePage(uint32_t codePage, std::u16string_view text, std::vector<uint8_t>& out) {
    out.clear();
    if (text.empty()) {
        return true;
    }
    const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
    const int length = static_cast<int>(text.size());
    // No best-fit mapping: a character the code page lacks must fail, not turn into a look-alike or "?".
    const bool utf8 = codePage == CP_UTF8;
    const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    const int size =
        ::WideCharToMultiByte(codePage, flags, wide, length, nullptr, 0, nullptr, utf8 ? nullptr : &usedDefault);
    if (size <= 0 || usedDefault) {
        return false;
    }
    out.resize(static_cast<size_t>(size));
    if (::WideCharToMultiByte(codePage, flags, wide, length, reinterpret_cast<char*>(out.data()), size, nullptr,
                              utf8 ? nullptr : &usedDefault) != size ||
        usedDefault) {
        base::WipeBytes(out);
        return false;
    }
    // A round trip catches what the flags do not (characters dropped by the conversion).
    std::u16string back = FromCodePage(codePage, out);
    const bool same = back == text;
    base::WipeString(back);
    if (!same) {
        base::WipeBytes(out);
    }
    return same;
}

std::u16string Win32Platform::FromCodePage(uint32_t codePage, std::span<const uint8_t> bytes) {
    if (bytes.empty()) {
        return {};
    }
    const auto* narrow = reinterpret_cast<const char*>(bytes.data());
    const int size = ::MultiByteToWideChar(codePage, 0, narrow, static_cast<int>(bytes.size()), nullptr, 0);
    if (size <= 0) {
        return {};
    }
    std::u16string text(static_cast<size_t>(size), u'\0');
    ::MultiByteToWideChar(codePage, 0, narrow, static_cast<int>(bytes.size()), reinterpret_cast<wchar_t*>(text.data()),
                          size);
    return text;
}

std::unique_ptr<RemoteBlock> Win32Platform::ReserveRemoteBlock(uint32_t processId, size_t bytes) {
    HANDLE process = ::OpenProcess(PROCESS_VM_WRITE | PROCESS_VM_OPERATION, FALSE, processId);
    if (!process) {
        return nullptr;
    }
    void* address = ::VirtualAllocEx(process, nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!address) {
        ::CloseHandle(process);
        return nullptr;
    }
    return std::make_unique<ProcessBlock>(process, address, bytes);
}

FieldProbe Win32Platform::ProbeField(uint32_t processId) {
    return UiaProbeFocused(processId);
}

bool Win32Platform::UiaReadCaret(uint32_t processId, size_t codePoints, CaretText& out) {
    return UiaReadFocusedCaret(processId, codePoints, out);
}

ImeAnswer Win32Platform::QueryIme(WindowId focus) {
    ImeAnswer answer;
    const HWND ime = ::ImmGetDefaultIMEWnd(ToHwnd(focus));
    if (!ime) {
        return answer;
    }
    answer.hasImeWindow = true;
    DWORD_PTR open = 0;
    DWORD_PTR conversion = 0;
    DWORD_PTR result = 0;
    const UINT flags = SMTO_ABORTIFHUNG;
    if (!::SendMessageTimeoutW(ime, WM_IME_CONTROL, kImcGetOpenStatus, 0, flags, kImeTimeoutMs, &open) ||
        !::SendMessageTimeoutW(ime, WM_IME_CONTROL, kImcGetConversionMode, 0, flags, kImeTimeoutMs, &conversion)) {
        answer.status = ::GetLastError() == ERROR_TIMEOUT ? CallStatus::kTimedOut : CallStatus::kFailed;
        return answer;
    }
    (void)result;
    answer.status = CallStatus::kOk;
    answer.open = open != 0;
    answer.conversion = static_cast<uint32_t>(conversion);
    return answer;
}

bool Win32Platform::KeyboardLayoutIsKorean(uint32_t threadId) {
    const auto layout = reinterpret_cast<uintptr_t>(::GetKeyboardLayout(threadId));
    return PRIMARYLANGID(LOWORD(layout)) == LANG_KOREAN;
}

}  // namespace prm::expander
