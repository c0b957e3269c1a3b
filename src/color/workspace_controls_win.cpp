#include <windows.h>

#include <windowsx.h>

#include "color/swatches.h"
#include "color/workspace_win.h"
#include "storage/settings.h"
#include "storage/settings_file.h"
#include "ui/dpi_win.h"

namespace prm::color {

namespace {

void FillSolid(HDC dc, const RECT& rect, COLORREF color) {
    HBRUSH brush = ::CreateSolidBrush(color);
    ::FillRect(dc, &rect, brush);
    ::DeleteObject(brush);
}

// A circle outline (no fill) in the bounding box.
void Circle(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
    HPEN pen = ::CreatePen(PS_SOLID, 1, color);
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
    ::Ellipse(dc, left, top, right, bottom);
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(pen);
}

// Paints through an off-screen copy so dragging does not flicker.
template <typename Draw>
void PaintBuffered(HWND window, Draw draw) {
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(window, &paint);
    RECT client{};
    ::GetClientRect(window, &client);
    DibSurface buffer;
    if (buffer.Create(client.right, client.bottom)) {
        draw(buffer.Dc(), client.right, client.bottom);
        ::BitBlt(dc, 0, 0, client.right, client.bottom, buffer.Dc(), 0, 0, SRCCOPY);
    }
    ::EndPaint(window, &paint);
}

}  // namespace

// Presses and drags report positions outside the control while the mouse is captured; the rules clamp them.
LRESULT DragControl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    RECT client{};
    switch (message) {
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            PaintBuffered(hwnd, [this](HDC dc, int width, int height) { Paint(dc, width, height); });
            return 0;
        case WM_LBUTTONDOWN:
        case WM_MOUSEMOVE:
            if (message == WM_LBUTTONDOWN) {
                ::SetCapture(hwnd);
            } else if (::GetCapture() != hwnd) {
                return 0;
            }
            ::GetClientRect(hwnd, &client);
            Track(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), client.right, client.bottom);
            return 0;
        case WM_LBUTTONUP:
            if (::GetCapture() == hwnd) {
                ::ReleaseCapture();
            }
            return 0;
        default:
            break;
    }
    return WindowBase::HandleMessage(message, wParam, lParam);
}

void SlSquare::Track(int x, int y, int width, int height) {
    dialog->SetHsl({dialog->current.hsl.h, SquareSaturationAt(x, width), SquareLightnessAt(y, height)});
}

void SlSquare::Paint(HDC dc, int width, int height) {
    const int hue = dialog->current.hsl.h;
    // The square depends only on the hue and the size: it is drawn again only when either changed.
    if (picture.Width() != width || picture.Height() != height || pictureHue != hue) {
        if (!picture.Create(width, height)) {
            return;
        }
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const RgbValue rgb = ColorComponents(SquarePixel(hue, x, y, width, height));
                picture.Bits()[y * width + x] = static_cast<uint32_t>(rgb.r << 16 | rgb.g << 8 | rgb.b);
            }
        }
        pictureHue = hue;
    }
    ::BitBlt(dc, 0, 0, width, height, picture.Dc(), 0, 0, SRCCOPY);
    const MarkerPoint c = SquareMarker(dialog->current.hsl.s, dialog->current.hsl.l, width, height);
    const int r = ui::Scale(5, dialog->Dpi());
    Circle(dc, c.x - r - 1, c.y - r - 1, c.x + r + 2, c.y + r + 2, RGB(0, 0, 0));
    Circle(dc, c.x - r, c.y - r, c.x + r + 1, c.y + r + 1, RGB(255, 255, 255));
}

void HueBar::Track(int, int y, int, int height) {
    dialog->SetHsl({BarHueAt(y, height), dialog->current.hsl.s, dialog->current.hsl.l});
}

void HueBar::Paint(HDC dc, int width, int height) {
    const int marker = BarMarkerRow(dialog->current.hsl.h, height);
    for (int y = 0; y < height; ++y) {
        COLORREF color = BarRowColor(y, height);
        if (y == marker) {
            color = RGB(0, 0, 0);
        } else if (y == marker - 1 || y == marker + 1) {
            color = RGB(255, 255, 255);
        }
        FillSolid(dc, {0, y, width, y + 1}, color);
    }
}

LRESULT SwatchPanel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            PaintBuffered(hwnd, [this](HDC dc, int width, int height) {
                FillSolid(dc, {0, 0, width, height}, ::GetSysColor(COLOR_BTNFACE));
                const int dpi = static_cast<int>(dialog->Dpi());
                const SwatchLayout layout = LayoutSwatches(width, dpi);
                HGDIOBJ oldFont = ::SelectObject(dc, dialog->Font(ui::FontRole::kBoldText));
                ::SetBkMode(dc, TRANSPARENT);
                ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
                const wchar_t* labels[kSwatchLabelCount] = {L"테마 색", L"표준 색", L"사용자 지정 색"};
                for (int i = 0; i < kSwatchLabelCount; ++i) {
                    RECT band{0, layout.labelTop[i], width, layout.labelTop[i] + layout.labelHeight};
                    ::DrawTextW(dc, labels[i], -1, &band, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
                }
                ::SelectObject(dc, oldFont);
                const storage::AppSettings& settings = storage::CurrentSettings();
                const CustomColors custom{settings.customColors, settings.customColorSet};
                HBRUSH frame = ::CreateSolidBrush(RGB(200, 200, 200));
                for (int row = 0; row < kSwatchRows; ++row) {
                    for (int column = 0; column < kSwatchColumns; ++column) {
                        const SwatchBox box = SwatchRect(layout, row, column);
                        const RECT rect{box.left, box.top, box.left + box.width, box.top + box.height};
                        if (const auto color = SwatchColor(row, column, settings.colorTheme, custom)) {
                            FillSolid(dc, rect, *color);
                            ::FrameRect(dc, &rect, frame);
                        } else {
                            ::FrameRect(dc, &rect, ::GetSysColorBrush(COLOR_BTNSHADOW));
                        }
                    }
                }
                ::DeleteObject(frame);
            });
            return 0;
        }
        case WM_LBUTTONDOWN: {
            RECT client{};
            ::GetClientRect(hwnd, &client);
            const SwatchLayout layout = LayoutSwatches(client.right, static_cast<int>(dialog->Dpi()));
            const SwatchHit hit = HitTestSwatch(layout, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            const storage::AppSettings& settings = storage::CurrentSettings();
            if (const auto color = SwatchColor(hit.row, hit.column, settings.colorTheme,
                                               {settings.customColors, settings.customColorSet})) {
                dialog->SetWorkspaceColor(*color, 0);
            }
            return 0;
        }
        default:
            break;
    }
    return WindowBase::HandleMessage(message, wParam, lParam);
}

}  // namespace prm::color
