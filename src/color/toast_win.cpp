#include "color/toast_win.h"

#include <windows.h>

#include "base/wide_win.h"
#include "color/pick_rules.h"
#include "ui/dpi_win.h"

namespace prm::color {

namespace {

constexpr UINT_PTR kLifeTimer = 1;
constexpr UINT kLifeMs = 1400;

Toast* g_toast = nullptr;

}  // namespace

LRESULT Toast::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCHITTEST:
            return HTTRANSPARENT;
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = ::BeginPaint(hwnd, &paint);
            RECT client{};
            ::GetClientRect(hwnd, &client);
            HBRUSH fill = ::CreateSolidBrush(RGB(32, 32, 32));
            ::FillRect(dc, &client, fill);
            ::DeleteObject(fill);
            HGDIOBJ oldFont = ::SelectObject(dc, fonts.Get(ui::FontRole::kText));
            ::SetBkMode(dc, TRANSPARENT);
            ::SetTextColor(dc, RGB(255, 255, 255));
            ::DrawTextW(dc, base::Wide(text), -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            ::SelectObject(dc, oldFont);
            ::EndPaint(hwnd, &paint);
            return 0;
        }
        case WM_TIMER:
            if (wParam == kLifeTimer) {
                ::DestroyWindow(hwnd);
            }
            return 0;
        default:
            break;
    }
    return WindowBase::HandleMessage(message, wParam, lParam);
}

void Toast::OnNcDestroy() {
    if (slot && *slot == this) {
        *slot = nullptr;
    }
    ReleaseSelf();
}

void ShowToast(const std::u16string& text) {
    if (g_toast && g_toast->hwnd) {
        ::DestroyWindow(g_toast->hwnd);
    }
    auto* toast = new Toast();
    toast->text = text;
    toast->slot = &g_toast;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    const UINT dpi = ui::DpiForPoint(cursor);
    toast->fonts.Build(dpi);
    const ToastPlace place = ToastRectangle(cursor.x, cursor.y, static_cast<int>(dpi));
    const RECT rect = ui::ClampToWorkArea({place.left, place.top, place.left + place.width, place.top + place.height});
    if (!ui::CreateTopLevel(toast, text, WS_POPUP,
                            WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT | WS_EX_TOPMOST, rect.left,
                            rect.top, rect.right - rect.left, rect.bottom - rect.top, nullptr)) {
        delete toast;
        return;
    }
    g_toast = toast;
    // Shown at the top of the topmost band, so another program's always-on-top window does not cover it.
    ::SetWindowPos(toast->hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ::SetTimer(toast->hwnd, kLifeTimer, kLifeMs, nullptr);
}

HWND ToastWindow() {
    return g_toast ? g_toast->hwnd : nullptr;
}

}  // namespace prm::color
