// clipboard_holder HOLD_MS EVENT_NAME TEXT
// Opens the clipboard, puts TEXT on it, signals the named event and keeps the clipboard open for HOLD_MS before
// closing it: another program that is slow to let go of the clipboard.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) {
        return 2;
    }
    const DWORD holdMs = static_cast<DWORD>(std::wcstoul(argv[1], nullptr, 10));
    HANDLE ready = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[2]);
    // A window, not null, as the owner: with a null owner EmptyClipboard leaves no owner and SetClipboardData fails.
    HWND owner = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (!ready || !owner) {
        return 3;
    }
    const ULONGLONG deadline = ::GetTickCount64() + 10000;
    while (!::OpenClipboard(owner)) {
        if (::GetTickCount64() > deadline) {
            return 4;
        }
        ::Sleep(5);
    }
    const size_t length = std::wcslen(argv[3]);
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, (length + 1) * sizeof(wchar_t));
    if (!block) {
        return 5;
    }
    std::memcpy(::GlobalLock(block), argv[3], (length + 1) * sizeof(wchar_t));
    ::GlobalUnlock(block);
    if (!::EmptyClipboard() || !::SetClipboardData(CF_UNICODETEXT, block)) {
        return 6;
    }
    ::SetEvent(ready);
    ::Sleep(holdMs);  // the behaviour under test: holding the clipboard for a while
    ::CloseClipboard();
    return 0;
}
