// The yardstick for the start-up benchmark: the least a Win32 program does to have a hidden top-level window
// and a message loop.
#include <windows.h>

namespace {

LRESULT CALLBACK MinimalProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = MinimalProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"Paromin.MinimalBench";
    ::RegisterClassExW(&windowClass);
    ::CreateWindowExW(WS_EX_TOOLWINDOW, L"Paromin.MinimalBench", L"minimal", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                      instance, nullptr);
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::DispatchMessageW(&message);
    }
    return 0;
}
