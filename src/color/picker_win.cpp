#include "color/picker_win.h"

#include <windows.h>

#include <windowsx.h>

#include <algorithm>

#include "app/app_state_win.h"
#include "app/messages.h"
#include "base/wide_win.h"
#include "color/color_formats.h"
#include "color/pick_rules.h"
#include "color/workspace_win.h"
#include "storage/settings.h"
#include "storage/settings_file.h"
#include "ui/catch_all.h"
#include "ui/dpi_win.h"
#include "ui/foreground_win.h"

namespace prm::color {

namespace {

constexpr UINT_PTR kUpdateTimer = 1;
constexpr UINT kUpdateMs = 50;

Picker* g_picker = nullptr;

class RealPickerSystem : public PickerSystem {
public:
    bool ExcludeFromCapture(HWND window) override {
        return ::SetWindowDisplayAffinity(window, WDA_EXCLUDEFROMCAPTURE) != FALSE;
    }
    std::vector<RECT> MonitorRects() override {
        std::vector<RECT> rects;
        ::EnumDisplayMonitors(
            nullptr, nullptr,
            [](HMONITOR, HDC, LPRECT rect, LPARAM data) -> BOOL {
                reinterpret_cast<std::vector<RECT>*>(data)->push_back(*rect);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&rects));
        return rects;
    }
    UINT DpiAt(POINT point) override { return ui::DpiForPoint(point); }
};

RealPickerSystem g_realSystem;
PickerSystem* g_system = &g_realSystem;

LRESULT CALLBACK MagnifierProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ui::CatchAll<LRESULT>(0, [&]() -> LRESULT {
        switch (message) {
            case WM_NCHITTEST:
                return HTTRANSPARENT;
            case WM_PRINT:
            case WM_PRINTCLIENT: {
                // Accessibility and capture tools ask a layered window to draw itself; the lens bitmap is its image.
                auto* picker = reinterpret_cast<Picker*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
                if (picker && picker->lensBitmap.Valid()) {
                    ::BitBlt(reinterpret_cast<HDC>(wParam), 0, 0, picker->lensBitmap.Width(),
                             picker->lensBitmap.Height(), picker->lensBitmap.Dc(), 0, 0, SRCCOPY);
                }
                return 0;
            }
            default:
                return ::DefWindowProcW(window, message, wParam, lParam);
        }
    });
}

bool RegisterMagnifierClass() {
    static bool registered = false;
    if (registered) {
        return true;
    }
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = MagnifierProc;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kMagnifierClass;
    registered = ::RegisterClassExW(&windowClass) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    return registered;
}

bool OnMonitor(const std::vector<RECT>& monitors, int x, int y) {
    return std::any_of(monitors.begin(), monitors.end(),
                       [&](const RECT& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; });
}

// Screen pixels come as 0x00RRGGBB; colours are kept red-first like a COLORREF.
ColorValue FromScreenPixel(uint32_t pixel) {
    return ((pixel >> 16) & 0xFF) | (pixel & 0xFF00) | ((pixel & 0xFF) << 16);
}

}  // namespace

void SetPickerSystemForTest(PickerSystem* system) {
    g_system = system ? system : &g_realSystem;
}

Picker::~Picker() {
    ReleaseResources();
}

void Picker::ReleaseResources() {
    if (lens) {
        ::SetWindowLongPtrW(lens, GWLP_USERDATA, 0);
        ::DestroyWindow(lens);
        lens = nullptr;
    }
    sample.Reset();
    snapshot.Reset();
    lensBitmap.Reset();
    labelFont.Reset();
    labelFontDpi = 0;
}

void Picker::Sample(POINT at) {
    const int left = at.x - kSampleCentre;
    const int top = at.y - kSampleCentre;
    if (liveCapture) {
        HDC screen = ::GetDC(nullptr);
        ::BitBlt(sample.Dc(), 0, 0, kSampleSide, kSampleSide, screen, left, top, SRCCOPY | CAPTUREBLT);
        ::ReleaseDC(nullptr, screen);
        ::GdiFlush();
        std::copy(sample.Bits(), sample.Bits() + kSampleCount, samples.begin());
    } else {
        // The snapshot is read directly: positions outside the virtual screen read as black.
        const int width = snapshot.Width();
        for (int row = 0; row < kSampleSide; ++row) {
            for (int column = 0; column < kSampleSide; ++column) {
                const int x = left + column - virtualScreen.left;
                const int y = top + row - virtualScreen.top;
                const bool inside = snapshot.Valid() && x >= 0 && y >= 0 && x < width && y < snapshot.Height();
                samples[row * kSampleSide + column] = inside ? snapshot.Bits()[y * width + x] & 0xFFFFFF : 0;
            }
        }
    }
    for (int row = 0; row < kSampleSide; ++row) {
        for (int column = 0; column < kSampleSide; ++column) {
            offScreen[row * kSampleSide + column] = !OnMonitor(monitors, left + column, top + row);
        }
    }
    currentColor = FromScreenPixel(samples[kSampleCentre * kSampleSide + kSampleCentre]);
}

void Picker::DrawLens(POINT at) {
    const int dpi = static_cast<int>(g_system->DpiAt(at));
    const LensGeometry geometry = LensGeometryForDpi(dpi);
    if (lensBitmap.Width() != geometry.size && !lensBitmap.Create(geometry.size, geometry.size)) {
        return;
    }
    if (labelFontDpi != geometry.dpi || !labelFont) {
        labelFont.Reset(::CreateFontW(-geometry.fontHeight, 0, 0, 0, FW_SEMIBOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH,
                                      L"Segoe UI"));
        labelFontDpi = geometry.dpi;
    }
    DrawLensBody(geometry, samples, offScreen, lensBitmap.Bits());

    const std::u16string code = FormatColorCode(currentColor, kFormatHtmlUpper, true);
    if (code != currentCode) {
        currentCode = code;
        ::SetWindowTextW(lens, base::Wide(code));  // for accessibility tools
    }
    HDC dc = lensBitmap.Dc();
    HGDIOBJ oldFont = ::SelectObject(dc, labelFont ? labelFont.Get() : ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetTextColor(dc, RGB(255, 255, 255));
    ::SetBkMode(dc, TRANSPARENT);
    RECT label{geometry.labelLeft, geometry.labelTop, geometry.labelLeft + geometry.labelWidth,
               geometry.labelTop + geometry.labelHeight};
    ::DrawTextW(dc, base::Wide(code), -1, &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(dc, oldFont);
    ::GdiFlush();
    if (lensMask.size != geometry.size || lensMask.alpha.empty()) {
        lensMask = MakeLensMask(geometry);
    }
    ApplyLensMask(lensMask, lensBitmap.Bits());

    POINT destination{at.x - geometry.size / 2, at.y - geometry.size / 2};
    SIZE size{geometry.size, geometry.size};
    POINT origin{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::UpdateLayeredWindow(lens, nullptr, &destination, &size, dc, &origin, 0, &blend, ULW_ALPHA);
    lensAt = destination;
}

void Picker::Update() {
    POINT at{};
    ::GetCursorPos(&at);
    Update(at);
}

void Picker::Update(POINT at) {
    if (ended) {
        return;
    }
    Sample(at);
    DrawLens(at);
}

void Picker::EndPick(bool picked) {
    if (ended) {
        return;
    }
    ended = true;
    ColorValue color = 0;
    if (picked) {
        POINT at{};
        ::GetCursorPos(&at);
        Sample(at);
        color = currentColor;
    }
    const WPARAM flags = (picked ? kPickTaken : 0) | (fromWorkspace ? kPickFromWorkspace : 0);
    ::PostMessageW(app::MainWindow(), app::WM_APP_COLOR_PICKED, flags, static_cast<LPARAM>(color));
    ::KillTimer(hwnd, kUpdateTimer);
    if (::GetCapture() == hwnd) {
        ::ReleaseCapture();
    }
    ReleaseResources();
    ::DestroyWindow(hwnd);
}

LRESULT Picker::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETCURSOR:
            ::SetCursor(nullptr);
            return TRUE;
        case WM_MOUSEMOVE:
        case WM_TIMER:
            Update();
            return 0;
        case WM_KEYDOWN:
            switch (wParam) {
                case VK_RETURN:
                case VK_SPACE:
                    EndPick(true);
                    return 0;
                case VK_ESCAPE:
                    EndPick(false);
                    return 0;
                case VK_LEFT:
                case VK_UP:
                case VK_RIGHT:
                case VK_DOWN: {
                    POINT at{};
                    ::GetCursorPos(&at);
                    at.x += wParam == VK_LEFT ? -1 : wParam == VK_RIGHT ? 1 : 0;
                    at.y += wParam == VK_UP ? -1 : wParam == VK_DOWN ? 1 : 0;
                    // The cursor may report its old place for a moment after the move (Wine does): the lens
                    // follows the place set, not the one read back.
                    ::SetCursorPos(at.x, at.y);
                    Update(at);
                    return 0;
                }
                default:
                    break;
            }
            Update();
            return 0;
        case WM_LBUTTONDOWN:
            leftDown = true;
            ::SetCapture(hwnd);
            return 0;
        case WM_LBUTTONUP:
            if (leftDown) {
                EndPick(true);
            }
            return 0;
        case WM_RBUTTONDOWN:
            rightDown = true;
            return 0;
        case WM_RBUTTONUP:
            if (rightDown) {
                EndPick(false);
            }
            return 0;
        case WM_ACTIVATE:
            // Alt+Tab and focus theft cancel; a deactivation while the button is held (the capture) does not.
            if (LOWORD(wParam) == WA_INACTIVE && !ended && ::GetCapture() != hwnd) {
                EndPick(false);
                return 0;
            }
            break;
        case WM_CLOSE:
            EndPick(false);
            return 0;
        default:
            break;
    }
    return WindowBase::HandleMessage(message, wParam, lParam);
}

void Picker::OnNcDestroy() {
    ReleaseResources();
    if (g_picker == this) {
        g_picker = nullptr;
    }
    ReleaseSelf();
}

bool StartPicker(Picker* picker, bool fromWorkspace) {
    if (!RegisterMagnifierClass()) {
        return false;
    }
    picker->fromWorkspace = fromWorkspace;
    picker->virtualScreen.left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
    picker->virtualScreen.top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    picker->virtualScreen.right = picker->virtualScreen.left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
    picker->virtualScreen.bottom = picker->virtualScreen.top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
    picker->monitors = g_system->MonitorRects();
    const LensGeometry geometry = LensGeometryForDpi(96);
    if (!picker->sample.Create(kSampleSide, kSampleSide) || !picker->lensBitmap.Create(geometry.size, geometry.size)) {
        picker->ReleaseResources();
        return false;
    }
    const RECT& screen = picker->virtualScreen;
    if (!ui::CreateTopLevel(picker, u"색상 추출", WS_POPUP, WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST,
                            screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top, nullptr)) {
        picker->ReleaseResources();
        return false;
    }
    HWND overlay = picker->hwnd;
    // Alpha 1 keeps the overlay practically invisible while it still receives the mouse.
    ::SetLayeredWindowAttributes(overlay, 0, 1, LWA_ALPHA);
    picker->lens = ::CreateWindowExW(
        WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT | WS_EX_TOPMOST, kMagnifierClass, L"",
        WS_POPUP, 0, 0, 1, 1, overlay, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    if (picker->lens) {
        ::SetWindowLongPtrW(picker->lens, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(picker));
    }
    picker->liveCapture =
        picker->lens && g_system->ExcludeFromCapture(overlay) && g_system->ExcludeFromCapture(picker->lens);
    if (!picker->liveCapture) {
        // Both windows are still hidden, so the snapshot shows the screen without them.
        bool copied = false;
        if (picker->lens && picker->snapshot.Create(screen.right - screen.left, screen.bottom - screen.top)) {
            HDC desktop = ::GetDC(nullptr);
            copied = ::BitBlt(picker->snapshot.Dc(), 0, 0, picker->snapshot.Width(), picker->snapshot.Height(), desktop,
                              screen.left, screen.top, SRCCOPY | CAPTUREBLT) != FALSE;
            ::ReleaseDC(nullptr, desktop);
            ::GdiFlush();
        }
        if (!copied) {
            // The object stays the caller's: forget the window without deleting it.
            picker->ended = true;
            picker->ReleaseResources();
            ::SetWindowLongPtrW(overlay, GWLP_USERDATA, 0);
            ::DestroyWindow(overlay);
            picker->hwnd = nullptr;
            return false;
        }
    }
    g_picker = picker;
    ::ShowWindow(overlay, SW_SHOW);
    // Keys reach the overlay only in the foreground, and the command may come while another program is active.
    ui::ForceForeground(overlay);
    ::SetFocus(overlay);
    picker->Update();
    ::ShowWindow(picker->lens, SW_SHOWNOACTIVATE);
    ::SetTimer(overlay, kUpdateTimer, kUpdateMs, nullptr);
    return true;
}

bool PickerRunning() {
    return g_picker != nullptr;
}

Picker* RunningPicker() {
    return g_picker;
}

void CancelPicker() {
    if (g_picker && g_picker->hwnd) {
        g_picker->EndPick(false);
    }
}

void PickColorCommand() {
    if (PickInProgress()) {
        return;
    }
    if (!storage::CurrentSettings().colorCopyOnly && WorkspaceVisible()) {
        RePickFromWorkspace();
        return;
    }
    auto* picker = new Picker();
    if (!StartPicker(picker, false)) {
        delete picker;
    }
}

}  // namespace prm::color
