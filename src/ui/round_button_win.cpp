#include "ui/round_button_win.h"

#include <windows.h>

#include <iterator>

#include "base/handle_win.h"
#include "ui/dpi_win.h"

namespace prm::ui {

namespace {

// Restores the previous selection when it goes out of scope.
class SelectObjectScope {
public:
    SelectObjectScope(HDC dc, HGDIOBJ object) : dc_(dc), previous_(object ? ::SelectObject(dc, object) : nullptr) {}
    ~SelectObjectScope() {
        if (previous_) {
            ::SelectObject(dc_, previous_);
        }
    }
    SelectObjectScope(const SelectObjectScope&) = delete;
    SelectObjectScope& operator=(const SelectObjectScope&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

COLORREF FillColor(bool highlighted, UINT state) {
    if (highlighted) {
        return RGB(0, 103, 192);
    }
    return (state & ODS_SELECTED) ? RGB(204, 204, 204) : RGB(243, 243, 243);
}

COLORREF TextColor(bool highlighted, UINT state) {
    if (state & ODS_DISABLED) {
        return RGB(150, 150, 150);
    }
    return highlighted ? RGB(255, 255, 255) : RGB(26, 26, 26);
}

}  // namespace

void DrawRoundButton(const DRAWITEMSTRUCT& item, bool highlighted, HFONT font, const wchar_t* text) {
    HDC dc = item.hDC;
    RECT area = item.rcItem;
    const int corner = Scale(6, DpiForWindow(item.hwndItem));

    base::UniqueGdiObject brush(::CreateSolidBrush(FillColor(highlighted, item.itemState)));
    base::UniqueGdiObject pen(::CreatePen(PS_SOLID, 1, highlighted ? RGB(0, 84, 158) : RGB(173, 173, 173)));
    {
        SelectObjectScope brushScope(dc, brush.Get());
        SelectObjectScope penScope(dc, pen.Get());
        ::RoundRect(dc, area.left, area.top, area.right, area.bottom, corner, corner);
    }

    wchar_t ownText[129] = {};
    if (!text) {
        ::GetWindowTextW(item.hwndItem, ownText, static_cast<int>(std::size(ownText)));
        text = ownText;
    }
    SelectObjectScope fontScope(dc, font);
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = ::SetTextColor(dc, TextColor(highlighted, item.itemState));
    ::DrawTextW(dc, text, -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    ::SetTextColor(dc, oldColor);
    ::SetBkMode(dc, oldMode);

    if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) {
        RECT focus = item.rcItem;
        ::InflateRect(&focus, -3, -3);
        ::DrawFocusRect(dc, &focus);
    }
}

}  // namespace prm::ui
