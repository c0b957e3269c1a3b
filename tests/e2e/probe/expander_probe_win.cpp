// prm_expander_probe: the expander end-to-end tests' helper inside Wine. It runs target windows of its own (edit
// controls, a window under a terminal class name), injects Hangul as Unicode key packets, reads another
// program's edit control, and times direct insertion for the benchmark. Output is UTF-8 on stdout.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "probe_common_win.h"
#include "probe_output_win.h"

namespace {

// Text in which "\n" and "\r" stand for line breaks.
std::wstring Unescape(const std::wstring& text) {
    std::wstring out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\\' && i + 1 < text.size() && (text[i + 1] == L'n' || text[i + 1] == L'r')) {
            out.push_back(text[i + 1] == L'n' ? L'\n' : L'\r');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::wstring TextOf(HWND window) {
    DWORD_PTR length = 0;
    ::SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length);
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    ::SendMessageTimeoutW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 2000,
                          &copied);
    text.resize(copied);
    return text;
}

// Text with CR and LF shown as \r and \n, so scripts compare one line.
std::wstring Visible(const std::wstring& text) {
    std::wstring out;
    for (wchar_t c : text) {
        if (c == L'\r') {
            out += L"\\r";
        } else if (c == L'\n') {
            out += L"\\n";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

void PrintVisible(const std::wstring& text) {
    WriteUtf8(Visible(text) + L"\n");
}

// ---- target windows ----

// A terminal takes Enter as a line break of its own.
TypedText terminal{.text = {}, .enterBreaksLine = true};

LRESULT CALLBACK TerminalProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (terminal.Answer(window, message, wParam, lParam, result)) {
        return result;
    }
    return QuitOnDestroy(window, message, wParam, lParam);
}

// target KIND: KIND is multi, single, password or terminal. Prints "control HWND" (the control that takes the
// keys) once it has the focus, then runs until closed.
int Target(const std::wstring& kind) {
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    if (kind == L"terminal") {
        RegisterProbeClass(L"ConsoleWindowClass", TerminalProc, COLOR_WINDOW);
        HWND window = ::CreateWindowExW(0, L"ConsoleWindowClass", L"PRM terminal", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                        100, 100, 500, 300, nullptr, nullptr, instance, nullptr);
        return ShowAndRun(window, window, L"control");
    }
    RegisterProbeClass(L"PrmExpanderTarget", FieldFrameProc, COLOR_BTNFACE);
    const std::wstring title = L"PRM target " + kind;
    HWND frame = ::CreateWindowExW(0, L"PrmExpanderTarget", title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                                   500, 300, nullptr, nullptr, instance, nullptr);
    DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL;
    if (kind == L"multi") {
        style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    } else if (kind == L"password") {
        style |= ES_PASSWORD;
    }
    HWND field = ::CreateWindowExW(0, L"EDIT", L"", style, 10, 10, 460, kind == L"multi" ? 200 : 24, frame, nullptr,
                                   instance, nullptr);
    SetFrameField(field);
    return ShowAndRun(frame, field, L"control");
}

// Replaces the file at PATH with TEXT (UTF-8, CR and LF visible) in one step, so a reader never sees half of it.
void PublishText(const std::wstring& path, const std::wstring& text) {
    const std::wstring visible = Visible(text);
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, visible.c_str(), static_cast<int>(visible.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string bytes(size, '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, visible.c_str(), static_cast<int>(visible.size()), bytes.data(), size, nullptr,
                          nullptr);
    const std::wstring temporary = path + L".tmp";
    HANDLE file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return;
    }
    DWORD written = 0;
    ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(file);
    ::MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

// console FILE: run inside Wine's console. Sets the title "PRM console", reads the console's key records raw and
// keeps FILE equal to the line typed so far (Backspace removes, Enter starts a new line), so a script can poll
// what reached the program through the console.
int Console(const std::wstring& path) {
    ::SetConsoleTitleW(L"PRM console");
    HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    ::SetConsoleMode(input, 0);
    TypedText typed{.text = {}, .enterBreaksLine = true};
    PublishText(path, typed.text);
    INPUT_RECORD record;
    DWORD read = 0;
    while (::ReadConsoleInputW(input, &record, 1, &read) && read == 1) {
        if (record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown) {
            continue;
        }
        const wchar_t unit = record.Event.KeyEvent.uChar.UnicodeChar;
        for (WORD i = 0; i < std::max<WORD>(record.Event.KeyEvent.wRepeatCount, 1); ++i) {
            typed.Type(unit);
        }
        PublishText(path, typed.text);
    }
    return 0;
}

// text HWND: the control's text with CR and LF shown as \r and \n.
int Text(const wchar_t* handle) {
    PrintVisible(TextOf(ParseHandleText(handle)));
    return 0;
}

// lines HWND: the control's lines as EM_GETLINE gives them, one after another. A rich edit control ends each
// paragraph there with the break it stores ("\r"), where WM_GETTEXT would hand out "\r\n".
int Lines(const wchar_t* handle) {
    HWND window = ParseHandleText(handle);
    DWORD_PTR count = 0;
    if (!::SendMessageTimeoutW(window, EM_GETLINECOUNT, 0, 0, SMTO_ABORTIFHUNG, 2000, &count)) {
        return 1;
    }
    std::wstring text;
    for (DWORD_PTR line = 0; line < count; ++line) {
        std::vector<wchar_t> buffer(4096, L'\0');
        buffer[0] = static_cast<wchar_t>(buffer.size() - 1);
        DWORD_PTR copied = 0;
        if (!::SendMessageTimeoutW(window, EM_GETLINE, line, reinterpret_cast<LPARAM>(buffer.data()), SMTO_ABORTIFHUNG,
                                   2000, &copied)) {
            return 1;
        }
        text.append(buffer.data(), std::min<size_t>(copied, buffer.size()));
    }
    PrintVisible(text);
    return 0;
}

// caret HWND: what an edit control reports about its caret's line (selection, line number, line start, length,
// EM_GETLINE's count and text), to see why a replacement found or missed the text in front of the caret.
int Caret(const wchar_t* handle) {
    HWND window = ParseHandleText(handle);
    DWORD start = 0;
    DWORD end = 0;
    DWORD_PTR line = 0;
    DWORD_PTR index = 0;
    DWORD_PTR length = 0;
    DWORD_PTR ignored = 0;
    if (!::SendMessageTimeoutW(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end),
                               SMTO_ABORTIFHUNG, 2000, &ignored) ||
        !::SendMessageTimeoutW(window, EM_LINEFROMCHAR, end, 0, SMTO_ABORTIFHUNG, 2000, &line) ||
        !::SendMessageTimeoutW(window, EM_LINEINDEX, line, 0, SMTO_ABORTIFHUNG, 2000, &index) ||
        !::SendMessageTimeoutW(window, EM_LINELENGTH, index, 0, SMTO_ABORTIFHUNG, 2000, &length)) {
        return 1;
    }
    std::vector<wchar_t> buffer(std::max<size_t>(length, end - index) + 4, L'\0');
    buffer[0] = static_cast<wchar_t>(buffer.size());
    DWORD_PTR copied = 0;
    if (!::SendMessageTimeoutW(window, EM_GETLINE, line, reinterpret_cast<LPARAM>(buffer.data()), SMTO_ABORTIFHUNG,
                               2000, &copied)) {
        return 1;
    }
    wchar_t numbers[160];
    swprintf(numbers, 160, L"sel %lu %lu line %llu index %llu length %llu copied %llu text ", start, end,
             static_cast<unsigned long long>(line), static_cast<unsigned long long>(index),
             static_cast<unsigned long long>(length), static_cast<unsigned long long>(copied));
    std::wstring text(buffer.data(), std::min<size_t>(copied, buffer.size()));
    for (wchar_t& c : text) {
        if (c == L'\0') {
            c = L'@';  // a zero inside the copied text
        }
    }
    WriteUtf8(numbers);
    PrintVisible(text);
    return 0;
}

// child-text CLASS CHILDCLASS: the text of the first CHILDCLASS child of the first top-level CLASS window.
int ChildText(const wchar_t* topClass, const wchar_t* childClass) {
    HWND top = ::FindWindowW(topClass, nullptr);
    HWND child = top ? ::FindWindowExW(top, nullptr, childClass, nullptr) : nullptr;
    if (!child) {
        return 1;
    }
    PrintVisible(TextOf(child));
    return 0;
}

// child CLASS CHILDCLASS: prints the handle of that child.
int Child(const wchar_t* topClass, const wchar_t* childClass) {
    HWND top = ::FindWindowW(topClass, nullptr);
    HWND child = top ? ::FindWindowExW(top, nullptr, childClass, nullptr) : nullptr;
    if (!child) {
        return 1;
    }
    wchar_t handle[32];
    swprintf(handle, 32, L"0x%llx\n", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(child)));
    WriteUtf8(handle);
    return 0;
}

// unicode TEXT [DELAY_MS]: types TEXT as Unicode key packets, one SendInput per key stroke, as an input method
// would deliver Hangul.
int Unicode(const std::wstring& text, DWORD delay) {
    for (wchar_t unit : text) {
        INPUT inputs[2] = {};
        for (int i = 0; i < 2; ++i) {
            inputs[i].type = INPUT_KEYBOARD;
            inputs[i].ki.wScan = unit;
            inputs[i].ki.dwFlags = KEYEVENTF_UNICODE | (i == 1 ? KEYEVENTF_KEYUP : 0);
        }
        if (::SendInput(2, inputs, sizeof(INPUT)) != 2) {
            return 1;
        }
        ::Sleep(delay);
    }
    return 0;
}

// insert HWND TEXT: EM_SETSEL at the end + EM_REPLACESEL; prints the time in ms.
int Insert(const wchar_t* handle, const std::wstring& text) {
    HWND edit = ParseHandleText(handle);
    LARGE_INTEGER frequency;
    LARGE_INTEGER begin;
    LARGE_INTEGER end;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&begin);
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(edit, EM_SETSEL, static_cast<WPARAM>(-1), -1, SMTO_ABORTIFHUNG, 5000, &result);
    ::SendMessageTimeoutW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG, 5000,
                          &result);
    ::QueryPerformanceCounter(&end);
    wchar_t line[64];
    swprintf(line, 64, L"%.3f\n", (end.QuadPart - begin.QuadPart) * 1000.0 / frequency.QuadPart);
    WriteUtf8(line);
    return 0;
}

// Polls until the control's text ends with EXPECTED; prints the milliseconds since BEGIN (a performance counter
// value), or "timeout" with exit 1 after TIMEOUT_MS.
int PrintWhenTextEndsWith(HWND window, const std::wstring& expected, const LARGE_INTEGER& begin, DWORD timeout) {
    LARGE_INTEGER frequency;
    LARGE_INTEGER now;
    ::QueryPerformanceFrequency(&frequency);
    while (true) {
        const std::wstring text = TextOf(window);
        ::QueryPerformanceCounter(&now);
        const double ms = (now.QuadPart - begin.QuadPart) * 1000.0 / frequency.QuadPart;
        if (text.size() >= expected.size() &&
            text.compare(text.size() - expected.size(), expected.size(), expected) == 0) {
            wchar_t line[64];
            swprintf(line, 64, L"%.3f\n", ms);
            WriteUtf8(line);
            return 0;
        }
        if (ms > timeout) {
            WriteUtf8(L"timeout\n");
            return 1;
        }
        ::Sleep(1);
    }
}

// wait-text HWND EXPECTED TIMEOUT_MS: polls until the control's text ends with EXPECTED (\n, \r escapes);
// prints the milliseconds it took, or "timeout" with exit 1.
int WaitText(const wchar_t* handle, const std::wstring& expected, DWORD timeout) {
    LARGE_INTEGER begin;
    ::QueryPerformanceCounter(&begin);
    return PrintWhenTextEndsWith(ParseHandleText(handle), expected, begin, timeout);
}

// focus: the foreground window's class and the focused window of its thread, with its class.
int Focus() {
    HWND foreground = ::GetForegroundWindow();
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    const DWORD thread = foreground ? ::GetWindowThreadProcessId(foreground, nullptr) : 0;
    ::GetGUIThreadInfo(thread, &info);
    wchar_t foregroundClass[128] = L"";
    wchar_t focusClass[128] = L"";
    if (foreground) {
        ::GetClassNameW(foreground, foregroundClass, 128);
    }
    if (info.hwndFocus) {
        ::GetClassNameW(info.hwndFocus, focusClass, 128);
    }
    wchar_t line[400];
    swprintf(line, 400, L"foreground 0x%llx %ls focus 0x%llx %ls\n",
             static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(foreground)), foregroundClass,
             static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(info.hwndFocus)), focusClass);
    WriteUtf8(line);
    return 0;
}

// key-wait HWND VK EXPECTED TIMEOUT_MS: one key stroke of virtual key VK through SendInput (as typed, untagged),
// then polls until the control's text ends with EXPECTED; prints the milliseconds from the key to the text.
int KeyWait(const wchar_t* handle, WORD key, const std::wstring& expected, DWORD timeout) {
    HWND window = ParseHandleText(handle);
    LARGE_INTEGER begin;
    ::QueryPerformanceCounter(&begin);
    if (!SendKeyStroke(key)) {
        WriteUtf8(L"not sent\n");
        return 1;
    }
    return PrintWhenTextEndsWith(window, expected, begin, timeout);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring verb = argc > 1 ? argv[1] : L"";
    if (verb == L"target" && argc >= 3)
        return Target(argv[2]);
    if (verb == L"focus")
        return Focus();
    if (verb == L"key-wait" && argc >= 6)
        return KeyWait(argv[2], static_cast<WORD>(wcstoul(argv[3], nullptr, 0)), Unescape(argv[4]),
                       wcstoul(argv[5], nullptr, 10));
    if (verb == L"console" && argc >= 3)
        return Console(argv[2]);
    if (verb == L"caret" && argc >= 3)
        return Caret(argv[2]);
    if (verb == L"lines" && argc >= 3)
        return Lines(argv[2]);
    if (verb == L"text" && argc >= 3)
        return Text(argv[2]);
    if (verb == L"child-text" && argc >= 4)
        return ChildText(argv[2], argv[3]);
    if (verb == L"child" && argc >= 4)
        return Child(argv[2], argv[3]);
    if (verb == L"unicode" && argc >= 3)
        return Unicode(Unescape(argv[2]), argc >= 4 ? wcstoul(argv[3], nullptr, 10) : 20);
    if (verb == L"insert" && argc >= 4)
        return Insert(argv[2], Unescape(argv[3]));
    if (verb == L"wait-text" && argc >= 5)
        return WaitText(argv[2], Unescape(argv[3]), wcstoul(argv[4], nullptr, 10));
    WriteUtf8(
        L"usage: prm_expander_probe "
        L"target|text|lines|caret|focus|console|key-wait|child-text|child|unicode|insert|wait-text "
        L"...\n");
    return 2;
}
