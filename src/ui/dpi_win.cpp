#include "ui/dpi_win.h"

#include <windows.h>

#include <shellscalingapi.h>

namespace prm::ui {

namespace {

RECT WorkAreaOf(HMONITOR monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (monitor && ::GetMonitorInfoW(monitor, &info)) {
        return info.rcWork;
    }
    RECT work{};
    if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) {
        work = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    }
    return work;
}

HMONITOR MonitorAtCursor() {
    POINT cursor{};
    ::GetCursorPos(&cursor);
    return ::MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST);
}

}  // namespace

UINT DpiForWindow(HWND window) {
    if (window) {
        if (const UINT dpi = ::GetDpiForWindow(window)) {
            return dpi;
        }
    }
    HDC screen = ::GetDC(nullptr);
    const int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen) {
        ::ReleaseDC(nullptr, screen);
    }
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

UINT DpiForPoint(POINT point) {
    UINT dpiX = 0;
    UINT dpiY = 0;
    HMONITOR monitor = ::MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST);
    if (monitor && SUCCEEDED(::GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)) && dpiX != 0) {
        return dpiX;
    }
    return 96;
}

SIZE WindowSizeForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, UINT dpi) {
    RECT rect{0, 0, clientWidth, clientHeight};
    if (!::AdjustWindowRectExForDpi(&rect, style, FALSE, exStyle, dpi)) {
        ::AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    }
    return {rect.right - rect.left, rect.bottom - rect.top};
}

RECT ClampToWorkArea(const RECT& rect) {
    HMONITOR monitor = ::MonitorFromRect(&rect, MONITOR_DEFAULTTONULL);
    if (!monitor) {
        monitor = MonitorAtCursor();
    }
    return ToRECT(ClampRect(ToRect(rect), ToRect(WorkAreaOf(monitor))));
}

RECT CenterRect(int width, int height, HWND owner) {
    RECT around{};
    if (!(owner && ::IsWindowVisible(owner) && ::GetWindowRect(owner, &around))) {
        around = WorkAreaOf(MonitorAtCursor());
    }
    return ClampToWorkArea(ToRECT(CenteredRect(width, height, ToRect(around))));
}

void MoveToSuggestedRect(HWND window, const RECT& suggested) {
    ::SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace prm::ui
