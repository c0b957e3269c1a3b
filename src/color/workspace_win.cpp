#include "color/workspace_win.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>

#include "base/wide_win.h"
#include "color/color_formats.h"
#include "color/picker_win.h"
#include "color/swatches.h"
#include "storage/settings.h"
#include "storage/settings_file.h"
#include "storage/settings_save_win.h"
#include "ui/clipboard_win.h"
#include "ui/dpi_win.h"
#include "ui/foreground_win.h"
#include "ui/navigation_win.h"

namespace prm::color {

namespace {

ColorDialog* g_dialog = nullptr;

constexpr char16_t kTitle[] = u"색상 작업창 - 파로민";
constexpr DWORD kStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr int kClientWidth = 560;
constexpr int kClientHeight = 584;
constexpr UINT_PTR kRePickTimer = 1;
constexpr UINT kRePickDelayMs = 120;
constexpr char16_t kSaveFailed[] = u"설정을 저장하지 못했습니다. ";

struct Place {
    int id;
    int x, y, width, height;
};

// Rectangles at 96 DPI; the numeric rows are added in Layout.
constexpr Place kPlaces[] = {
    {kRePick, 12, 12, 124, 36},          {kPreview, 144, 12, 404, 36},      {kSquareId, 12, 60, 300, 212},
    {kHueBarId, 318, 60, 24, 212},       {kHexLabel, 352, 64, 36, 22},      {kHexField, 394, 60, 154, 26},
    {kSwatchPanelId, 12, 284, 536, 216}, {kThemeCombo, 388, 282, 160, 200}, {kAddCustom, 268, 457, 280, 26},
    {kFormatCombo, 12, 516, 110, 300},   {kIncludeHash, 130, 518, 84, 26},  {kCodeField, 220, 517, 220, 28},
    {kCopy, 448, 514, 100, 34},          {kStatus, 12, 556, 536, 22},
};

constexpr const char16_t* kComponentNames[kComponentCount] = {u"R", u"G", u"B", u"H", u"S", u"L"};

int ComponentRowY(int index) {
    return (index < 3 ? 98 : 106) + 29 * index;
}

storage::AppSettings& Settings() {
    return storage::CurrentSettings();
}

CustomColors CurrentCustomColors() {
    return {Settings().customColors, Settings().customColorSet};
}

void StoreCustomColors(const CustomColors& slots) {
    Settings().customColors = slots.colors;
    Settings().customColorSet = slots.filled;
}

void SetText(HWND parent, int id, const std::u16string& text) {
    ::SetDlgItemTextW(parent, id, base::Wide(text));
}

std::u16string NumberText(int value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

SIZE OuterSize(UINT dpi) {
    return ui::WindowSizeForClient(ui::Scale(kClientWidth, dpi), ui::Scale(kClientHeight, dpi), kStyle, 0, dpi);
}

RECT WorkAreaAt(POINT point) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    ::GetMonitorInfoW(::MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcWork;
}

POINT CentredIn(const RECT& work, int width, int height) {
    width = std::min<int>(width, work.right - work.left);
    height = std::min<int>(height, work.bottom - work.top);
    return {work.left + (work.right - work.left - width) / 2, work.top + (work.bottom - work.top - height) / 2};
}

// The toolkit makes custom children without extended styles; the sunken edge is added afterwards.
void AddClientEdge(HWND child) {
    if (child) {
        ::SetWindowLongPtrW(child, GWL_EXSTYLE, ::GetWindowLongPtrW(child, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
        ::SetWindowPos(child, nullptr, 0, 0, 0, 0,
                       SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

}  // namespace

bool ColorDialog::Create(ColorValue start, const POINT* point) {
    current.Set(start);
    savedColor = current.color;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    const POINT at = point ? *point : cursor;
    const UINT dpi = ui::DpiForPoint(at);
    fonts.Build(dpi);
    const SIZE size = OuterSize(dpi);
    RECT rect{};
    if (point) {
        const RECT work = WorkAreaAt(*point);
        const int width = std::min<int>(size.cx, work.right - work.left);
        const int height = std::min<int>(size.cy, work.bottom - work.top);
        const POINT corner = CentredIn(work, width, height);
        rect = {corner.x, corner.y, corner.x + width, corner.y + height};
    } else {
        rect.left = cursor.x + ui::Scale(24, dpi);
        rect.top = cursor.y + ui::Scale(24, dpi);
        rect.right = rect.left + size.cx;
        rect.bottom = rect.top + size.cy;
        rect = ui::ClampToWorkArea(rect);
    }
    return ui::CreateTopLevel(this, kTitle, kStyle, 0, rect.left, rect.top, rect.right - rect.left,
                              rect.bottom - rect.top, nullptr) != nullptr;
}

void ColorDialog::CreateControls() {
    HWND w = hwnd;
    ui::CreateControl(w, L"BUTTON", u"다시 추출(&R)", WS_TABSTOP | BS_PUSHBUTTON, kRePick);
    ui::CreateControl(w, L"STATIC", u"", SS_OWNERDRAW, kPreview);
    AddClientEdge(ui::CreateCustomChild(&square, w, kSquareId, 0));
    AddClientEdge(ui::CreateCustomChild(&bar, w, kHueBarId, 0));
    ui::CreateControl(w, L"STATIC", u"HEX", SS_RIGHT, kHexLabel);
    HWND hex =
        ui::CreateControl(w, L"EDIT", u"", WS_TABSTOP | ES_UPPERCASE | ES_AUTOHSCROLL, kHexField, WS_EX_CLIENTEDGE);
    ::SendMessageW(hex, EM_LIMITTEXT, 7, 0);
    for (int i = 0; i < kComponentCount; ++i) {
        ui::CreateControl(w, L"STATIC", kComponentNames[i], SS_RIGHT, kFirstComponentLabel + i);
        HWND edit = ui::CreateControl(w, L"EDIT", u"", WS_TABSTOP | ES_NUMBER | ES_RIGHT, kFirstComponentField + i,
                                      WS_EX_CLIENTEDGE);
        ::SendMessageW(edit, EM_LIMITTEXT, 3, 0);
        HWND spin = ui::CreateControl(w, UPDOWN_CLASSW, u"",
                                      UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS, kFirstSpin + i);
        ::SendMessageW(spin, UDM_SETRANGE32, 0, 255);
    }
    ui::CreateCustomChild(&swatches, w, kSwatchPanelId, WS_CLIPSIBLINGS);
    HWND theme = ui::CreateControl(w, L"ComboBox", u"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, kThemeCombo);
    for (int i = 0; i < kThemeCount; ++i) {
        const std::u16string name(ThemeName(i));
        ::SendMessageW(theme, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(base::Wide(name)));
    }
    ::SendMessageW(theme, CB_SETCURSEL, ClampColorTheme(Settings().colorTheme), 0);
    ui::CreateControl(w, L"BUTTON", u"현재 색을 사용자 지정 색에 추가(&A)", WS_TABSTOP | BS_PUSHBUTTON, kAddCustom);
    HWND format = ui::CreateControl(w, L"ComboBox", u"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, kFormatCombo);
    for (int i = 0; i < kFormatCount; ++i) {
        const std::u16string name(ColorFormatName(i));
        ::SendMessageW(format, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(base::Wide(name)));
    }
    ::SendMessageW(format, CB_SETCURSEL, ClampColorFormat(Settings().colorFormat), 0);
    ui::CreateControl(w, L"BUTTON", u"# 포함", BS_AUTOCHECKBOX | WS_TABSTOP, kIncludeHash);
    ::CheckDlgButton(w, kIncludeHash, Settings().colorIncludeHash ? BST_CHECKED : BST_UNCHECKED);
    ui::CreateControl(w, L"EDIT", u"", ES_READONLY | ES_CENTER | ES_AUTOHSCROLL, kCodeField, WS_EX_CLIENTEDGE);
    ui::CreateControl(w, L"BUTTON", u"복사(&C)", BS_DEFPUSHBUTTON | WS_TABSTOP, kCopy);
    ui::CreateControl(w, L"STATIC", u"", SS_NOPREFIX | SS_ENDELLIPSIS, kStatus);
    // The theme box and the add button lie over the panel: the panel goes to the bottom of the z-order, which leaves
    // the tab order of everything else as created.
    ::SetWindowPos(swatches.hwnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void ColorDialog::ApplyFonts() {
    ui::SetFontOnChildren(hwnd, fonts.Get(ui::FontRole::kText));
    ::SendDlgItemMessageW(hwnd, kCodeField, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.Get(ui::FontRole::kBoldText)),
                          TRUE);
    ::SendDlgItemMessageW(hwnd, kStatus, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.Get(ui::FontRole::kSmallText)),
                          TRUE);
}

void ColorDialog::Layout() {
    const UINT dpi = fonts.dpi();
    const auto s = [dpi](int v) { return ui::Scale(v, dpi); };
    for (const Place& place : kPlaces) {
        ui::MoveControl(hwnd, place.id, s(place.x), s(place.y), s(place.width), s(place.height));
    }
    for (int i = 0; i < kComponentCount; ++i) {
        const int y = ComponentRowY(i);
        ui::MoveControl(hwnd, kFirstComponentLabel + i, s(352), s(y + 3), s(36), s(22));
        ui::MoveControl(hwnd, kFirstComponentField + i, s(394), s(y), s(154), s(26));
        // Re-attaching the buddy puts the arrows back beside the moved field.
        ::SendDlgItemMessageW(hwnd, kFirstSpin + i, UDM_SETBUDDY,
                              reinterpret_cast<WPARAM>(::GetDlgItem(hwnd, kFirstComponentField + i)), 0);
    }
}

void ColorDialog::Refresh(int source) {
    updating = true;
    for (int i = 0; i < kComponentCount; ++i) {
        if (source != kFirstComponentField + i) {
            SetText(hwnd, kFirstComponentField + i, NumberText(current.Component(i)));
        }
    }
    if (source != kHexField) {
        SetText(hwnd, kHexField, FormatColorCode(current.color, kFormatHtmlUpper, false));
    }
    updating = false;
    ::InvalidateRect(::GetDlgItem(hwnd, kPreview), nullptr, FALSE);
    ::InvalidateRect(square.hwnd, nullptr, FALSE);
    ::InvalidateRect(bar.hwnd, nullptr, FALSE);
    UpdateCode();
}

void ColorDialog::UpdateCode() {
    const int format = ClampColorFormat(Settings().colorFormat);
    ::EnableWindow(::GetDlgItem(hwnd, kIncludeHash), format <= kFormatHtmlLower);
    SetText(hwnd, kCodeField, FormatColorCode(current.color, format, Settings().colorIncludeHash));
}

void ColorDialog::SetWorkspaceColor(ColorValue value, int source) {
    current.Set(value);
    Refresh(source);
}

void ColorDialog::SetHsl(HslValue value) {
    current.SetHsl(value);
    Refresh(0);
}

void ColorDialog::SetStatus(const std::u16string& text) {
    SetText(hwnd, kStatus, text);
}

void ColorDialog::OnComponentChanged(int id) {
    int value = 0;
    if (!ParseComponentText(ui::GetControlText(hwnd, id), value)) {
        return;
    }
    current.SetComponent(id - kFirstComponentField, value);
    Refresh(id);
}

void ColorDialog::OnHexChanged() {
    ColorValue parsed = 0;
    if (HexFieldColor(ui::GetControlText(hwnd, kHexField), parsed)) {
        SetWorkspaceColor(parsed, kHexField);
    }
}

void ColorDialog::CopyCode() {
    const std::u16string code = ui::GetControlText(hwnd, kCodeField);
    if (ui::CopyTextToClipboard(hwnd, code)) {
        SetStatus(u"복사됨: " + code);
    } else {
        SetStatus(u"클립보드를 열지 못했습니다.");
    }
}

// A combo box choice stored as a setting: saved at once; a failed save puts the old value and selection back.
void ColorDialog::ChooseSetting(int comboId, int32_t& setting, int shownOld) {
    const int old = setting;
    const int chosen = static_cast<int>(::SendDlgItemMessageW(hwnd, comboId, CB_GETCURSEL, 0, 0));
    if (chosen < 0 || chosen == old) {
        return;
    }
    setting = chosen;
    std::u16string message;
    if (!storage::SaveSettings(message)) {
        setting = old;
        ::SendDlgItemMessageW(hwnd, comboId, CB_SETCURSEL, shownOld, 0);
        SetStatus(u"바꾸지 않음: " + std::u16string(kSaveFailed) + message);
    }
}

void ColorDialog::ChangeTheme() {
    ChooseSetting(kThemeCombo, Settings().colorTheme, ClampColorTheme(Settings().colorTheme));
    ::InvalidateRect(swatches.hwnd, nullptr, FALSE);
}

void ColorDialog::ChangeFormat() {
    ChooseSetting(kFormatCombo, Settings().colorFormat, ClampColorFormat(Settings().colorFormat));
    UpdateCode();
}

void ColorDialog::ChangeIncludeHash() {
    const bool old = Settings().colorIncludeHash;
    Settings().colorIncludeHash = ::IsDlgButtonChecked(hwnd, kIncludeHash) == BST_CHECKED;
    std::u16string message;
    if (!storage::SaveSettings(message)) {
        Settings().colorIncludeHash = old;
        ::CheckDlgButton(hwnd, kIncludeHash, old ? BST_CHECKED : BST_UNCHECKED);
        SetStatus(u"바꾸지 않음: " + std::u16string(kSaveFailed) + message);
    }
    UpdateCode();
}

void ColorDialog::AddCurrentToCustom() {
    const CustomColors before = CurrentCustomColors();
    CustomColors after = before;
    AddCustomColor(after, current.color);
    StoreCustomColors(after);
    std::u16string message;
    if (!storage::SaveSettings(message)) {
        StoreCustomColors(before);
        SetStatus(u"추가하지 않음: " + std::u16string(kSaveFailed) + message);
        return;
    }
    ::InvalidateRect(swatches.hwnd, nullptr, FALSE);
    SetStatus(u"사용자 지정 색에 추가: " + FormatColorCode(current.color, kFormatHtmlUpper, true));
}

void ColorDialog::RePick() {
    if (PickInProgress()) {
        return;
    }
    savedColor = current.color;
    ::ShowWindow(hwnd, SW_HIDE);
    // The pick starts once the windows that were under the workspace have painted themselves again: without
    // capture exclusion the picker reads a snapshot taken at its start, which would otherwise show stale pixels.
    rePickPending = true;
    ::SetTimer(hwnd, kRePickTimer, kRePickDelayMs, nullptr);
}

void ColorDialog::StartRePick() {
    ::KillTimer(hwnd, kRePickTimer);
    if (!rePickPending) {
        return;
    }
    rePickPending = false;
    auto* picker = new Picker();
    if (!StartPicker(picker, true)) {
        delete picker;
        LoadPickedColor(false, 0);
    }
}

void ColorDialog::LoadPickedColor(bool picked, ColorValue value) {
    SetWorkspaceColor(picked ? value : savedColor, 0);
    ::ShowWindow(hwnd, ::IsIconic(hwnd) ? SW_RESTORE : SW_SHOW);
    ui::ForceForeground(hwnd);
    ::SetFocus(::GetDlgItem(hwnd, kCopy));
    SetStatus(picked ? u"추출한 색을 불러왔습니다." : u"추출을 취소했습니다.");
}

void ColorDialog::MoveToMonitorAt(POINT point) {
    if (::IsIconic(hwnd)) {
        ::ShowWindow(hwnd, SW_RESTORE);
    }
    const RECT work = WorkAreaAt(point);
    const SIZE size = OuterSize(ui::DpiForPoint(point));
    POINT corner = CentredIn(work, size.cx, size.cy);
    ::SetWindowPos(hwnd, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Arriving on a monitor of another DPI resizes the window; centre what it became.
    RECT now{};
    ::GetWindowRect(hwnd, &now);
    corner = CentredIn(work, now.right - now.left, now.bottom - now.top);
    if (corner.x != now.left || corner.y != now.top) {
        ::SetWindowPos(hwnd, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void ColorDialog::DrawPreview(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    RECT rect = item.rcItem;
    HBRUSH fill = ::CreateSolidBrush(current.color);
    ::FillRect(dc, &rect, fill);
    ::DeleteObject(fill);
    ::FrameRect(dc, &rect, ::GetSysColorBrush(COLOR_BTNSHADOW));
    const RgbValue rgb = ColorComponents(current.color);
    const std::u16string code = FormatColorCode(current.color, kFormatHtmlUpper, true);
    wchar_t text[96];
    std::swprintf(text, 96, L"현재 색  %ls   RGB %d, %d, %d", base::Wide(code), rgb.r, rgb.g, rgb.b);
    HGDIOBJ oldFont = ::SelectObject(dc, fonts.Get(ui::FontRole::kBoldText));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, PreviewTextIsWhite(current.color) ? RGB(255, 255, 255) : RGB(0, 0, 0));
    ::DrawTextW(dc, text, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(dc, oldFont);
}

void ColorDialog::OnDpiChanged(UINT dpi, const RECT& suggested) {
    fonts.Build(dpi);
    ApplyFonts();
    ui::MoveToSuggestedRect(hwnd, suggested);
    Layout();
    ::InvalidateRect(hwnd, nullptr, TRUE);
    ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_ERASE);
}

void ColorDialog::OnCommand(int id, int code) {
    if (id >= kFirstComponentField && id < kFirstComponentField + kComponentCount) {
        if (code == EN_CHANGE && !updating) {
            OnComponentChanged(id);
        } else if (code == EN_KILLFOCUS) {
            Refresh(0);
        }
        return;
    }
    switch (id) {
        case kHexField:
            if (code == EN_CHANGE && !updating) {
                OnHexChanged();
            } else if (code == EN_KILLFOCUS) {
                Refresh(0);
            }
            break;
        case kCopy:
        case IDOK:
            CopyCode();
            break;
        case IDCANCEL:
            ::DestroyWindow(hwnd);
            break;
        case kThemeCombo:
            if (code == CBN_SELCHANGE) {
                ChangeTheme();
            }
            break;
        case kFormatCombo:
            if (code == CBN_SELCHANGE) {
                ChangeFormat();
            }
            break;
        case kIncludeHash:
            if (code == BN_CLICKED) {
                ChangeIncludeHash();
            }
            break;
        case kAddCustom:
            AddCurrentToCustom();
            break;
        case kRePick:
            RePick();
            break;
        default:
            break;
    }
}

LRESULT ColorDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            CreateControls();
            ApplyFonts();
            Layout();
            Refresh(0);
            ui::AddNavigationWindow(hwnd);
            ui::SetFirstFocus(hwnd, ::GetDlgItem(hwnd, kCopy));
            return 0;
        case WM_COMMAND:
            OnCommand(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (item->CtlID == kPreview) {
                DrawPreview(*item);
                return TRUE;
            }
            break;
        }
        case WM_DPICHANGED:
            OnDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_TIMER:
            if (wParam == kRePickTimer) {
                StartRePick();
            }
            return 0;
        case WM_CLOSE:
            ::DestroyWindow(hwnd);
            return 0;
        case WM_DESTROY:
            rePickPending = false;
            ui::RemoveNavigationWindow(hwnd);
            return 0;
        default:
            break;
    }
    return WindowBase::HandleMessage(message, wParam, lParam);
}

void ColorDialog::OnNcDestroy() {
    if (g_dialog == this) {
        g_dialog = nullptr;
    }
    ReleaseSelf();
}

ColorDialog* Workspace() {
    return g_dialog;
}

bool WorkspaceVisible() {
    return g_dialog && g_dialog->hwnd && ::IsWindowVisible(g_dialog->hwnd);
}

void RePickFromWorkspace() {
    if (g_dialog) {
        g_dialog->RePick();
    }
}

void OpenWorkspace(ColorValue color, const POINT* point) {
    auto* dialog = new ColorDialog();
    if (!dialog->Create(color, point)) {
        delete dialog;
        return;
    }
    g_dialog = dialog;
    ::ShowWindow(dialog->hwnd, SW_SHOW);
    ui::ForceForeground(dialog->hwnd);
    ::SetFocus(::GetDlgItem(dialog->hwnd, kCopy));
}

bool PickInProgress() {
    return PickerRunning() || (g_dialog && g_dialog->rePickPending);
}

void OpenWorkspaceCommand() {
    if (PickInProgress()) {
        return;
    }
    if (g_dialog) {
        ::ShowWindow(g_dialog->hwnd, ::IsIconic(g_dialog->hwnd) ? SW_RESTORE : SW_SHOW);
        ui::ForceForeground(g_dialog->hwnd);
        return;
    }
    OpenWorkspace(0xFFFFFF, nullptr);
}

void OpenWorkspaceAtPoint(POINT point) {
    if (PickInProgress()) {
        return;
    }
    if (g_dialog) {
        ::ShowWindow(g_dialog->hwnd, SW_SHOW);
        g_dialog->MoveToMonitorAt(point);
        ui::ForceForeground(g_dialog->hwnd);
        return;
    }
    OpenWorkspace(0xFFFFFF, &point);
}

void CloseWorkspace() {
    if (g_dialog && g_dialog->hwnd) {
        ::DestroyWindow(g_dialog->hwnd);
    }
}

}  // namespace prm::color
