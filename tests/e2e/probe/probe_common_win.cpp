#include "probe_common_win.h"

#include <algorithm>
#include <cstdint>

#include "probe_output_win.h"

namespace {

HWND frameField = nullptr;

}  // namespace

void RegisterProbeClass(const wchar_t* name, WNDPROC procedure, int systemColour) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(systemColour + 1));
    windowClass.lpszClassName = name;
    ::RegisterClassW(&windowClass);
}

LRESULT QuitOnDestroy(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

void SetFrameField(HWND field) {
    frameField = field;
}

LRESULT CALLBACK FieldFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETFOCUS) {
        if (frameField) {
            ::SetFocus(frameField);
        }
        return 0;
    }
    return QuitOnDestroy(window, message, wParam, lParam);
}

void TypedText::Type(wchar_t unit) {
    if (unit == 8) {
        if (!text.empty()) {
            text.pop_back();
        }
    } else if (unit == L'\r' && enterBreaksLine) {
        text += L"\r\n";
    } else if (unit >= 0x20) {
        text.push_back(unit);
    }
}

bool TypedText::Answer(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_CHAR:
            Type(static_cast<wchar_t>(wParam));
            ::InvalidateRect(window, nullptr, TRUE);
            result = 0;
            return true;
        case WM_GETTEXTLENGTH:
            result = static_cast<LRESULT>(text.size());
            return true;
        case WM_GETTEXT: {
            const size_t n = std::min<size_t>(text.size(), wParam ? wParam - 1 : 0);
            std::copy_n(text.data(), n, reinterpret_cast<wchar_t*>(lParam));
            reinterpret_cast<wchar_t*>(lParam)[n] = 0;
            result = static_cast<LRESULT>(n);
            return true;
        }
        default:
            return false;
    }
}

bool SendKeyStroke(WORD vk) {
    INPUT inputs[2] = {};
    for (int i = 0; i < 2; ++i) {
        inputs[i].type = INPUT_KEYBOARD;
        inputs[i].ki.wVk = vk;
        inputs[i].ki.wScan = static_cast<WORD>(::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
        inputs[i].ki.dwFlags = i == 1 ? KEYEVENTF_KEYUP : 0;
    }
    return ::SendInput(2, inputs, sizeof(INPUT)) == 2;
}

int ShowAndRun(HWND frame, HWND focus, const wchar_t* label) {
    ::SetForegroundWindow(frame);
    ::SetFocus(focus);
    PrintUtf8(L"%ls 0x%llx\n", label, static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(focus)));
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return 0;
}
