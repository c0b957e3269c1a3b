#include "mini/mark_win.h"

#include <windows.h>

#include <dwmapi.h>

#include <algorithm>

#include "base/handle_win.h"
#include "ui/dpi_win.h"

namespace prm::mini {

namespace {

constexpr COLORREF kMarkRed = 0x2311E8;  // red 232, green 17, blue 35

base::UniqueGdiObject CaptionFont(int dpi, bool bold) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!::SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(dpi)) &&
        !::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        return base::UniqueGdiObject();
    }
    if (bold) {
        metrics.lfCaptionFont.lfWeight = FW_BOLD;
    }
    return base::UniqueGdiObject(::CreateFontIndirectW(&metrics.lfCaptionFont));
}

SIZE TextSize(HDC dc, HGDIOBJ font, const wchar_t* text) {
    SIZE size{};
    HGDIOBJ old = ::SelectObject(dc, font ? font : ::GetStockObject(DEFAULT_GUI_FONT));
    ::GetTextExtentPoint32W(dc, text, 1, &size);
    ::SelectObject(dc, old);
    return size;
}

// A top-down 32-bit DIB section selected into a memory DC.
struct Canvas {
    base::UniqueGdiObject bitmap;
    HDC dc = nullptr;
    HGDIOBJ old = nullptr;
    uint32_t* bits = nullptr;

    Canvas(HDC screen, int width, int height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* raw = nullptr;
        bitmap.Reset(::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &raw, nullptr, 0));
        dc = ::CreateCompatibleDC(screen);
        if (bitmap && dc) {
            old = ::SelectObject(dc, bitmap.Get());
            bits = static_cast<uint32_t*>(raw);
        }
    }
    ~Canvas() {
        if (dc) {
            if (old) {
                ::SelectObject(dc, old);
            }
            ::DeleteDC(dc);
        }
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    [[nodiscard]] bool Ready() const { return bits != nullptr; }
};

struct ScreenDc {
    HDC dc = ::GetDC(nullptr);
    ~ScreenDc() {
        if (dc) {
            ::ReleaseDC(nullptr, dc);
        }
    }
};

}  // namespace

LRESULT Mark::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCHITTEST) {
        return HTTRANSPARENT;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

RECT VisibleFrame(HWND window) {
    RECT frame{};
    if (SUCCEEDED(::DwmGetWindowAttribute(window, DWMWA_EXTENDED_FRAME_BOUNDS, &frame, sizeof frame)) &&
        frame.right > frame.left) {
        return frame;
    }
    ::GetWindowRect(window, &frame);
    return frame;
}

int TitleDpi(HWND window) {
    RECT r{};
    ::GetWindowRect(window, &r);
    return static_cast<int>(ui::DpiForPoint(POINT{(r.left + r.right) / 2, r.top + 8}));
}

ui::Rect TitleStripOf(HWND window) {
    StripInput input;
    input.frame = ui::ToRect(VisibleFrame(window));
    RECT r{};
    ::GetWindowRect(window, &r);
    input.window = ui::ToRect(r);
    RECT dwmFrame{};
    if (FAILED(::DwmGetWindowAttribute(window, DWMWA_EXTENDED_FRAME_BOUNDS, &dwmFrame, sizeof dwmFrame))) {
        POINT client{0, 0};
        if (::ClientToScreen(window, &client)) {
            input.border = std::clamp(static_cast<int>(client.x - r.left), 0, 16);
        }
    }
    input.dpi = TitleDpi(window);
    input.captionButtonWidth = ::GetSystemMetricsForDpi(SM_CXSIZE, static_cast<UINT>(input.dpi));
    input.captionHeight = ::GetSystemMetricsForDpi(SM_CYCAPTION, static_cast<UINT>(input.dpi));
    RECT buttons{};
    if (SUCCEEDED(::DwmGetWindowAttribute(window, DWMWA_CAPTION_BUTTON_BOUNDS, &buttons, sizeof buttons))) {
        input.captionButtons = ui::ToRect(buttons);
    }
    return TitleStrip(input);
}

std::vector<uint32_t> ScreenPixels(const ui::Rect& rect) {
    const int width = rect.Width();
    const int height = rect.Height();
    if (width <= 0 || height <= 0) {
        return {};
    }
    ScreenDc screen;
    if (!screen.dc) {
        return {};
    }
    Canvas canvas(screen.dc, width, height);
    if (!canvas.Ready() ||
        !::BitBlt(canvas.dc, 0, 0, width, height, screen.dc, rect.left, rect.top, SRCCOPY | CAPTUREBLT)) {
        return {};
    }
    ::GdiFlush();
    std::vector<uint32_t> pixels(canvas.bits, canvas.bits + static_cast<size_t>(width) * height);
    for (uint32_t& pixel : pixels) {
        pixel &= 0x00FFFFFF;
    }
    return pixels;
}

MarkMetrics MeasureMark(int dpi) {
    MarkMetrics metrics;
    metrics.dpi = dpi;
    ScreenDc screen;
    if (!screen.dc) {
        return metrics;
    }
    const base::UniqueGdiObject bold = CaptionFont(dpi, true);
    const base::UniqueGdiObject regular = CaptionFont(dpi, false);
    const SIZE plus = TextSize(screen.dc, bold.Get(), L"+");
    metrics.plusWidth = plus.cx;
    metrics.plusHeight = plus.cy;
    metrics.spaceWidth = TextSize(screen.dc, regular.Get(), L" ").cx;
    return metrics;
}

void DrawMark(HWND overlay, HWND window, const MarkPlacement& placement) {
    if (placement.width <= 0 || placement.height <= 0) {
        return;
    }
    ScreenDc screen;
    if (!screen.dc) {
        return;
    }
    Canvas canvas(screen.dc, placement.width, placement.height);
    if (!canvas.Ready()) {
        return;
    }
    const size_t count = static_cast<size_t>(placement.width) * placement.height;
    std::fill(canvas.bits, canvas.bits + count, placement.color & 0x00FFFFFF);
    const base::UniqueGdiObject font = CaptionFont(TitleDpi(window), true);
    HGDIOBJ oldFont = ::SelectObject(canvas.dc, font ? font.Get() : ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetBkMode(canvas.dc, TRANSPARENT);
    ::SetTextColor(canvas.dc, kMarkRed);
    RECT box{0, 0, placement.width, placement.height};
    ::DrawTextW(canvas.dc, L"+", 1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(canvas.dc, oldFont);
    ::GdiFlush();
    // GDI text leaves the alpha byte of the pixels it touched at 0; the whole mark is opaque.
    for (size_t i = 0; i < count; ++i) {
        canvas.bits[i] |= 0xFF000000;
    }
    const RECT frame = VisibleFrame(window);
    POINT position{frame.left + placement.x, frame.top + placement.y};
    SIZE size{placement.width, placement.height};
    POINT origin{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::UpdateLayeredWindow(overlay, screen.dc, &position, &size, canvas.dc, &origin, 0, &blend, ULW_ALPHA);
}

}  // namespace prm::mini
