#include <windows.h>

#include <vector>

#include "base/secure_wipe.h"
#include "expander/desktop_win.h"
#include "expander/scintilla_messages.h"
#include "mini/search_rules.h"
#include "mini/selection_readers_win.h"

namespace prm::mini {

namespace {

using expander::CallStatus;

constexpr UINT kControlTimeoutMs = 700;
constexpr DWORD_PTR kEditTextLimit = 0x100000;  // 1,048,576 characters
constexpr uint32_t kScintillaByteLimit = 8192;
constexpr int kParentLimit = 32;

bool Ask(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR& result) {
    return expander::SendToTarget(window, message, wParam, lParam, result, kControlTimeoutMs) == CallStatus::kOk;
}

bool EqualsIgnoreCase(const std::u16string& a, std::u16string_view b) {
    return a.size() == b.size() &&
           ::CompareStringOrdinal(reinterpret_cast<const wchar_t*>(a.data()), static_cast<int>(a.size()),
                                  reinterpret_cast<const wchar_t*>(b.data()), static_cast<int>(b.size()),
                                  TRUE) == CSTR_EQUAL;
}

int ReadEdit(HWND edit, std::u16string& text) {
    if ((::GetWindowLongPtrW(edit, GWL_STYLE) & ES_PASSWORD) != 0) {
        return 0;
    }
    DWORD start = 0;
    DWORD end = 0;
    DWORD_PTR ignored = 0;
    if (!Ask(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end), ignored)) {
        return -1;
    }
    if (start >= end) {
        return 0;
    }
    DWORD_PTR length = 0;
    if (!Ask(edit, WM_GETTEXTLENGTH, 0, 0, length) || length > kEditTextLimit || length < end) {
        return -1;
    }
    std::u16string whole(length + 1, u'\0');
    DWORD_PTR copied = 0;
    if (!Ask(edit, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(whole.data()), copied) || copied < end) {
        base::WipeString(whole);
        return -1;
    }
    text.assign(whole, start, end - start);
    base::WipeString(whole);
    return 1;
}

int ReadScintilla(HWND editor, std::u16string& text) {
    DWORD_PTR start = 0;
    DWORD_PTR end = 0;
    if (!Ask(editor, expander::kSciGetSelectionStart, 0, 0, start) ||
        !Ask(editor, expander::kSciGetSelectionEnd, 0, 0, end)) {
        return -1;
    }
    if (start >= end) {
        return 0;
    }
    if (end - start > kScintillaByteLimit) {
        end = start + kScintillaByteLimit;
    }
    DWORD_PTR codePage = 0;
    if (!Ask(editor, expander::kSciGetCodePage, 0, 0, codePage)) {
        return -1;
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(end - start);
    for (DWORD_PTR at = start; at < end; ++at) {
        DWORD_PTR byte = 0;
        if (!Ask(editor, expander::kSciGetCharAt, at, 0, byte)) {
            base::WipeBytes(bytes);
            return -1;
        }
        bytes.push_back(static_cast<uint8_t>(byte));
    }
    const UINT page = codePage == 0 ? CP_ACP : static_cast<UINT>(codePage);
    const int units = ::MultiByteToWideChar(page, 0, reinterpret_cast<const char*>(bytes.data()),
                                            static_cast<int>(bytes.size()), nullptr, 0);
    if (units <= 0) {
        base::WipeBytes(bytes);
        return -1;
    }
    text.assign(static_cast<size_t>(units), u'\0');
    ::MultiByteToWideChar(page, 0, reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()),
                          reinterpret_cast<wchar_t*>(text.data()), units);
    base::WipeBytes(bytes);
    return 1;
}

std::u16string ProcessImage(DWORD processId) {
    const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (process == nullptr) {
        return {};
    }
    wchar_t path[MAX_PATH * 4] = {};
    DWORD size = static_cast<DWORD>(std::size(path));
    const bool named = ::QueryFullProcessImageNameW(process, 0, path, &size) != FALSE;
    ::CloseHandle(process);
    return named ? std::u16string(reinterpret_cast<const char16_t*>(path), size) : std::u16string();
}

}  // namespace

std::u16string WindowClass(HWND window) {
    wchar_t name[129] = {};
    const int length = ::GetClassNameW(window, name, 129);
    return std::u16string(reinterpret_cast<const char16_t*>(name), length > 0 ? static_cast<size_t>(length) : 0);
}

int ReadFromControl(HWND focus, std::u16string& text) {
    const std::u16string className = WindowClass(focus);
    if (EqualsIgnoreCase(className, u"Edit")) {
        return ReadEdit(focus, text);
    }
    if (EqualsIgnoreCase(className, u"Scintilla")) {
        return ReadScintilla(focus, text);
    }
    return -1;
}

bool IsTerminalTarget(const SearchTarget& target) {
    if (IsTerminalWindowClass(WindowClass(ToHwnd(target.foreground)))) {
        return true;
    }
    HWND window = ToHwnd(target.focus);
    for (int count = 0; window != nullptr && count < kParentLimit; ++count) {
        if (IsTerminalWindowClass(WindowClass(window))) {
            return true;
        }
        window = ::GetAncestor(window, GA_PARENT);
    }
    if (IsTerminalProcess(ProcessImage(target.processId))) {
        return true;
    }
    return target.focusProcessId != target.processId && IsTerminalProcess(ProcessImage(target.focusProcessId));
}

}  // namespace prm::mini
