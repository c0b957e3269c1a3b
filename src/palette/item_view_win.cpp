#include "palette/item_view_win.h"

#include <windows.h>

#include <windowsx.h>

#include <algorithm>

#include "base/handle_win.h"
#include "base/text_units.h"
#include "base/wide_win.h"
#include "palette/palette_edit.h"
#include "palette/palette_text.h"
#include "palette/palette_window_win.h"
#include "ui/dpi_win.h"

namespace prm::palette {

namespace {

constexpr UINT_PTR kFlashTimer = 1;
constexpr UINT kFlashMs = 350;
constexpr char16_t kOpenBox = u'\u2423';

// Restores the object a device context had selected before, when the scope ends.
class SelectScope {
public:
    SelectScope(HDC dc, HGDIOBJ object) : dc_(dc), previous_(::SelectObject(dc, object)) {}
    ~SelectScope() { ::SelectObject(dc_, previous_); }
    SelectScope(const SelectScope&) = delete;
    SelectScope& operator=(const SelectScope&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

void FillColor(HDC dc, const RECT& rect, COLORREF color) {
    base::UniqueGdiObject brush(::CreateSolidBrush(color));
    ::FillRect(dc, &rect, static_cast<HBRUSH>(brush.Get()));
}

}  // namespace

// The DPI the owner's fonts were made for, so cells are laid out for the fonts they are drawn with, also while a
// DPI change is being handled.
unsigned ItemView::Dpi() const {
    const unsigned dpi = owner_.fonts.dpi();
    return dpi != 0 ? dpi : ui::DpiForWindow(hwnd);
}

int ItemView::ClientHeight() const {
    RECT client{};
    ::GetClientRect(hwnd, &client);
    return client.bottom;
}

void ItemView::Relayout() {
    if (!hwnd) {
        return;
    }
    RECT outer{};
    ::GetWindowRect(hwnd, &outer);
    const unsigned dpi = Dpi();
    const int scrollBar = std::max(1, ::GetSystemMetricsForDpi(SM_CXVSCROLL, dpi));
    layout_ = ChooseItemLayout(LayoutInputFor(owner_.CurrentCategoryData(), dpi), outer.right - outer.left,
                               outer.bottom - outer.top, scrollBar);
    // A vertical scroll bar changes the client width only, so the height is known before the bar is set.
    scrollOffset = ClampScrollOffset(scrollOffset, layout_, ClientHeight());
    UpdateScrollBar();
    ::InvalidateRect(hwnd, nullptr, FALSE);
}

void ItemView::UpdateScrollBar() {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    if (layout_.needsScrollbar) {
        info.nMax = std::max(0, layout_.contentHeight - 1);
        info.nPage = static_cast<UINT>(std::max(1, ClientHeight()));
    } else {
        info.nMax = 0;
        info.nPage = 2;  // a page larger than the range hides the bar
    }
    info.nPos = scrollOffset;
    ::SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
}

void ItemView::ScrollTo(int offset) {
    const int clamped = ClampScrollOffset(offset, layout_, ClientHeight());
    if (clamped != scrollOffset) {
        scrollOffset = clamped;
        UpdateScrollBar();
        ::InvalidateRect(hwnd, nullptr, FALSE);
    }
}

void ItemView::OnScroll(WPARAM wParam) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    ::GetScrollInfo(hwnd, SB_VERT, &info);
    const int page = std::max(1, ClientHeight());
    switch (LOWORD(wParam)) {
        case SB_LINEUP:
            ScrollTo(scrollOffset - layout_.rowHeight);
            break;
        case SB_LINEDOWN:
            ScrollTo(scrollOffset + layout_.rowHeight);
            break;
        case SB_PAGEUP:
            ScrollTo(scrollOffset - page);
            break;
        case SB_PAGEDOWN:
            ScrollTo(scrollOffset + page);
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            ScrollTo(info.nTrackPos);
            break;
        case SB_TOP:
            ScrollTo(0);
            break;
        case SB_BOTTOM:
            ScrollTo(layout_.contentHeight);
            break;
        default:
            break;
    }
}

void ItemView::Flash(int index) {
    flashIndex = index;
    ::SetTimer(hwnd, kFlashTimer, kFlashMs, nullptr);
    ::InvalidateRect(hwnd, nullptr, FALSE);
}

int ItemView::HitTest(LPARAM lParam) const {
    return HitTestCell(layout_, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), scrollOffset);
}

void ItemView::OnMouseMove(LPARAM lParam) {
    if (!trackingLeave) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd, 0};
        trackingLeave = ::TrackMouseEvent(&track) != FALSE;
    }
    const int hit = HitTest(lParam);
    if (hit != hoverIndex) {
        hoverIndex = hit;
        owner_.ShowItemStatus(hit);
        ::InvalidateRect(hwnd, nullptr, FALSE);
    }
}

void ItemView::OnButtonDown(int button, LPARAM lParam) {
    pressIndex = HitTest(lParam);
    pressButton = button;
    ::SetCapture(hwnd);
}

void ItemView::OnButtonUp(int button, LPARAM lParam) {
    // Releasing the capture sends WM_CAPTURECHANGED, which forgets the press: compare first.
    const int hit = HitTest(lParam);
    const bool same = hit >= 0 && hit == pressIndex && button == pressButton;
    pressIndex = -1;
    pressButton = -1;
    if (::GetCapture() == hwnd) {
        ::ReleaseCapture();
    }
    if (same) {
        owner_.ClickItem(hit, button == 0);
    }
}

void ItemView::PaintCell(HDC dc, int index, const RECT& cell, unsigned dpi) {
    const auto& items = owner_.CurrentCategoryData().items;
    const bool present = index < static_cast<int>(items.size()) && items[index].present;
    COLORREF fill = present ? RGB(255, 255, 255) : RGB(248, 248, 248);
    if (index == flashIndex) {
        fill = RGB(204, 228, 247);
    } else if (index == hoverIndex) {
        fill = RGB(229, 241, 251);
    }
    FillColor(dc, cell, fill);

    const bool list = layout_.columns == 1;
    base::UniqueGdiObject pen(::CreatePen(PS_SOLID, 1, RGB(225, 225, 225)));
    {
        SelectScope penScope(dc, pen.Get());
        ::MoveToEx(dc, cell.left, cell.bottom - 1, nullptr);
        ::LineTo(dc, cell.right, cell.bottom - 1);
        if (!list) {
            ::MoveToEx(dc, cell.right - 1, cell.top, nullptr);
            ::LineTo(dc, cell.right - 1, cell.bottom);
        }
    }

    if (!present) {
        if (index == hoverIndex) {
            RECT text = cell;
            ::SetTextColor(dc, RGB(160, 160, 160));
            ::DrawTextW(dc, L"+", 1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
        return;
    }
    const std::u16string& itemText = items[index].text;
    std::u16string shown = ItemDisplayText(itemText);
    const bool blanksOnly = !shown.empty() && shown[0] == kOpenBox;
    ::SetTextColor(dc, blanksOnly ? RGB(150, 150, 150) : RGB(20, 20, 20));
    RECT text = cell;
    UINT format = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    if (list) {
        const int inset = ui::Scale(8, dpi);
        text.left += inset;
        text.right -= inset;
        format |= DT_LEFT | DT_END_ELLIPSIS;
    } else {
        format |= DT_CENTER;
    }
    ::DrawTextW(dc, base::Wide(shown), static_cast<int>(shown.size()), &text, format);

    // A mark for texts that start or end with white space, which the cell itself cannot show.
    if (!blanksOnly && !itemText.empty() &&
        (base::IsWhiteSpace(itemText.front()) || base::IsWhiteSpace(itemText.back()))) {
        int s = ui::Scale(2, dpi);
        if (s < 3) {
            s = 2;
        }
        const RECT mark{cell.right - s - 2 * s, cell.bottom - s - 2 * s, cell.right - s, cell.bottom - s};
        FillColor(dc, mark, RGB(0, 103, 192));
    }
}

void ItemView::Paint(HDC target) {
    RECT client{};
    ::GetClientRect(hwnd, &client);
    const int width = std::max<LONG>(1, client.right);
    const int height = std::max<LONG>(1, client.bottom);
    HDC dc = ::CreateCompatibleDC(target);
    base::UniqueGdiObject bitmap(::CreateCompatibleBitmap(target, width, height));
    {
        SelectScope bitmapScope(dc, bitmap.Get());
        ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_WINDOW));
        const unsigned dpi = Dpi();
        const bool list = layout_.columns == 1;
        SelectScope fontScope(dc, owner_.Font(list ? ui::FontRole::kSymbol : ui::FontRole::kLargeSymbol));
        ::SetBkMode(dc, TRANSPARENT);
        const int rowHeight = std::max(1, layout_.rowHeight);
        const int firstRow = scrollOffset / rowHeight;
        const int lastRow = (height + scrollOffset) / rowHeight;
        for (int row = firstRow; row <= lastRow; ++row) {
            for (int column = 0; column < layout_.columns; ++column) {
                const int index = row * layout_.columns + column;
                if (index >= layout_.shownCells) {
                    break;
                }
                RECT cell{};
                cell.left = list ? 0 : column * layout_.cellWidth;
                cell.right = list ? width : cell.left + layout_.cellWidth;
                cell.top = row * rowHeight - scrollOffset;
                cell.bottom = cell.top + rowHeight;
                PaintCell(dc, index, cell, dpi);
            }
        }
        ::BitBlt(target, 0, 0, width, height, dc, 0, 0, SRCCOPY);
    }
    ::DeleteDC(dc);
}

LRESULT ItemView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            HDC dc = ::BeginPaint(hwnd, &paint);
            Paint(dc);
            ::EndPaint(hwnd, &paint);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_SIZE:
            Relayout();
            return 0;
        case WM_VSCROLL:
            OnScroll(wParam);
            return 0;
        case WM_MOUSEWHEEL:
            ScrollTo(WheelScrollOffset(scrollOffset, GET_WHEEL_DELTA_WPARAM(wParam), layout_, ClientHeight()));
            return 0;
        case WM_MOUSEMOVE:
            OnMouseMove(lParam);
            return 0;
        case WM_MOUSELEAVE:
            trackingLeave = false;
            hoverIndex = -1;
            ::InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            OnButtonDown(0, lParam);
            return 0;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
            OnButtonDown(1, lParam);
            return 0;
        case WM_LBUTTONUP:
            OnButtonUp(0, lParam);
            return 0;
        case WM_MBUTTONUP:
            OnButtonUp(1, lParam);
            return 0;
        case WM_RBUTTONUP: {
            const int hit = HitTest(lParam);
            if (hit >= 0) {
                POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
                ::ClientToScreen(hwnd, &point);
                owner_.ShowItemMenu(hit, point);
            }
            return 0;
        }
        case WM_CAPTURECHANGED:
            pressIndex = -1;
            pressButton = -1;
            return 0;
        case WM_TIMER:
            if (wParam == kFlashTimer) {
                ::KillTimer(hwnd, kFlashTimer);
                flashIndex = -1;
                ::InvalidateRect(hwnd, nullptr, FALSE);
                return 0;
            }
            break;
        case WM_MOUSEACTIVATE:
            // A click on the cells must not take the focus from the composition box.
            return MA_ACTIVATE;
        default:
            break;
    }
    return WindowBase::HandleMessage(message, wParam, lParam);
}

}  // namespace prm::palette
