#include "palette/palette_window_win.h"

#include <windows.h>

#include <algorithm>
#include <climits>

#include "app/entry_points_win.h"
#include "base/secure_wipe.h"
#include "base/wide_win.h"
#include "palette/palette_storage_win.h"
#include "palette/palette_store.h"
#include "palette/palette_text.h"
#include "storage/settings_file.h"
#include "storage/settings_save_win.h"
#include "ui/clipboard_win.h"
#include "ui/dpi_win.h"
#include "ui/foreground_win.h"
#include "ui/navigation_win.h"
#include "ui/round_button_win.h"

namespace prm::palette {

namespace {

PaletteWindow* g_window = nullptr;
// Outlives the window for the rest of the run, never written to disk; wiped whenever it is replaced.
std::u16string g_composition;
// Loading shows dialogs that pump messages; a second open request meanwhile must not start another load.
bool g_loading = false;

constexpr char16_t kTitle[] = u"기호판 - 파로민";
constexpr char16_t kUnnamedHint[] = u"이름 없는 빈 분류입니다. 우클릭해서 이름을 지으면 항목을 등록할 수 있습니다.";
constexpr char16_t kClipboardFailed[] = u"클립보드를 열지 못했습니다. 다시 시도하세요.";

storage::AppSettings& Settings() {
    return storage::CurrentSettings();
}

std::u16string ClickHint() {
    return Settings().reverseClick ? u"좌클릭: 조합에 넣기 · 휠 클릭: 복사 · 우클릭: 편집"
                                   : u"좌클릭: 복사 · 휠 클릭: 조합에 넣기 · 우클릭: 편집";
}

void ReplaceComposition(std::u16string text) {
    base::WipeString(g_composition);
    g_composition = std::move(text);
}

// Moves a child only when its place differs; true when it moved.
bool PlaceControl(HWND parent, int id, const ControlRect& place) {
    HWND child = ::GetDlgItem(parent, id);
    RECT now{};
    if (!child || !::GetWindowRect(child, &now)) {
        return false;
    }
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&now), 2);
    if (now.left == place.x && now.top == place.y && now.right - now.left == place.width &&
        now.bottom - now.top == place.height) {
        return false;
    }
    ::SetWindowPos(child, nullptr, place.x, place.y, place.width, place.height, SWP_NOACTIVATE | SWP_NOZORDER);
    return true;
}

bool IsTopmostKey(HWND window, const MSG& message) {
    const storage::AppSettings& settings = Settings();
    if (!g_window || g_window->hwnd != window || settings.topmostHotkeyVk == 0 ||
        !ui::MatchLocalHotkey(message, settings.topmostHotkeyMods, settings.topmostHotkeyVk)) {
        return false;
    }
    g_window->SetPaletteTopmost(!(::GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST));
    return true;
}

}  // namespace

const PaletteCategory& PaletteWindow::CurrentCategoryData() const {
    const auto& categories = CurrentPalette().data.categories;
    static const PaletteCategory kNone;
    return currentCategory >= 0 && currentCategory < static_cast<int>(categories.size()) ? categories[currentCategory]
                                                                                         : kNone;
}

bool PaletteWindow::Create() {
    POINT cursor{};
    ::GetCursorPos(&cursor);
    const UINT dpi = ui::DpiForPoint(cursor);
    fonts.Build(dpi);

    const storage::AppSettings& settings = Settings();
    currentCategory = std::clamp(settings.lastCategory, 0, static_cast<int>(kFixedCategoryCount) - 1);
    if (CurrentCategoryData().name.empty()) {
        currentCategory = 0;
    }

    RECT rect{};
    if (settings.paletteW > 0 && settings.paletteH > 0 && settings.paletteX != INT_MIN) {
        rect = {settings.paletteX, settings.paletteY, settings.paletteX + settings.paletteW,
                settings.paletteY + settings.paletteH};
    } else {
        const int width = ui::Scale(320, dpi);
        const int height = ui::Scale(620, dpi);
        rect.left = cursor.x - width / 2;
        rect.top = cursor.y - height / 3;
        rect.right = rect.left + width;
        rect.bottom = rect.top + height;
    }
    rect = ui::ClampToWorkArea(rect);
    return ui::CreateTopLevel(this, kTitle, WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_CLIPCHILDREN,
                              settings.paletteTopmost ? WS_EX_TOPMOST : 0, rect.left, rect.top, rect.right - rect.left,
                              rect.bottom - rect.top, nullptr) != nullptr;
}

// Controls are made at their final places: under Wine every later move of a child costs a round trip to the server,
// which showed in the time to open the palette.
HWND PaletteWindow::CreatePlaced(const wchar_t* className,
                                 const std::u16string& text,
                                 DWORD style,
                                 int id,
                                 const ControlRect& place,
                                 DWORD exStyle) {
    // Nothing here listens to WM_PARENTNOTIFY; each one is a message more while the palette opens.
    return ::CreateWindowExW(exStyle | WS_EX_NOPARENTNOTIFY, className, base::Wide(text), WS_CHILD | WS_VISIBLE | style,
                             place.x, place.y, place.width, place.height, hwnd,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr), nullptr);
}

void PaletteWindow::CreateControls(const PaletteControlLayout& layout) {
    CreatePlaced(L"BUTTON", u"항상 위로", BS_OWNERDRAW | WS_TABSTOP, kTopmostButton, layout.topmostButton);
    const auto& categories = CurrentPalette().data.categories;
    for (int i = 0; i < tabCount; ++i) {
        const std::u16string name = i < static_cast<int>(categories.size()) ? categories[i].name : u"";
        CreatePlaced(L"BUTTON", name, BS_OWNERDRAW | WS_TABSTOP, kFirstTab + i, layout.tabs[i]);
    }
    HWND box =
        CreatePlaced(L"EDIT", g_composition, ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL | WS_VSCROLL | WS_TABSTOP,
                     kComposition, layout.composition, WS_EX_CLIENTEDGE);
    const int length = ::GetWindowTextLengthW(box);
    ::SendMessageW(box, EM_SETSEL, length, length);
    CreatePlaced(L"BUTTON", u"복사", BS_DEFPUSHBUTTON | WS_TABSTOP, kCopyButton, layout.copyButton);
    CreatePlaced(L"BUTTON", u"비우기", BS_PUSHBUTTON | WS_TABSTOP, kClearButton, layout.clearButton);
    CreatePlaced(L"STATIC", ClickHint(), SS_NOPREFIX | SS_ENDELLIPSIS, kStatusLine, layout.status);
    CreatePlaced(L"STATIC", CurrentCategoryData().name, SS_NOPREFIX, kCategoryName, layout.categoryName);
    // Made at its place like the others: its creation's WM_SIZE lays out the cells once, at the final size.
    const RECT viewPlace{layout.itemView.x, layout.itemView.y, layout.itemView.x + layout.itemView.width,
                         layout.itemView.y + layout.itemView.height};
    ui::CreateCustomChild(&view, hwnd, kItemView, WS_VSCROLL, &viewPlace);
}

void PaletteWindow::ApplyFonts() {
    // While the window is still hidden nothing needs repainting.
    const BOOL redraw = ::IsWindowVisible(hwnd);
    const auto setFont = [this, redraw](int id, ui::FontRole role) {
        ::SendMessageW(::GetDlgItem(hwnd, id), WM_SETFONT, reinterpret_cast<WPARAM>(fonts.Get(role)), redraw);
    };
    for (const int id : {static_cast<int>(kCopyButton), static_cast<int>(kClearButton)}) {
        setFont(id, ui::FontRole::kText);
    }
    setFont(kComposition, ui::FontRole::kSymbol);
    setFont(kStatusLine, ui::FontRole::kSmallText);
    setFont(kCategoryName, ui::FontRole::kBoldText);
}

void PaletteWindow::Layout(bool force) {
    RECT client{};
    ::GetClientRect(hwnd, &client);
    const UINT dpi = fonts.dpi();
    // WM_SIZE also arrives when nothing changed (creation, showing); laying out again would only cost time.
    if (!force && client.right == laidOutWidth && client.bottom == laidOutHeight && dpi == laidOutDpi) {
        return;
    }
    laidOutWidth = client.right;
    laidOutHeight = client.bottom;
    laidOutDpi = dpi;
    const PaletteControlLayout layout = LayoutPaletteControls(client.right, client.bottom, dpi);
    const auto place = [this](int id, const ControlRect& r) { return PlaceControl(hwnd, id, r); };
    place(kTopmostButton, layout.topmostButton);
    for (int i = 0; i < tabCount; ++i) {
        place(kFirstTab + i, layout.tabs[i]);
    }
    place(kComposition, layout.composition);
    place(kCopyButton, layout.copyButton);
    place(kClearButton, layout.clearButton);
    place(kStatusLine, layout.status);
    place(kCategoryName, layout.categoryName);
    // A view that moved lays itself out on its WM_SIZE.
    if (!place(kItemView, layout.itemView)) {
        view.Relayout();
    }
}

void PaletteWindow::OnCreate() {
    RECT client{};
    ::GetClientRect(hwnd, &client);
    CreateControls(LayoutPaletteControls(client.right, client.bottom, fonts.dpi()));
    ApplyFonts();
    // Every control already stands where the layout puts it.
    laidOutWidth = client.right;
    laidOutHeight = client.bottom;
    laidOutDpi = fonts.dpi();
    ui::AddNavigationWindow(hwnd, IsTopmostKey);
    ui::SetFirstFocus(hwnd, ::GetDlgItem(hwnd, kComposition));
}

void PaletteWindow::SetStatus(const std::u16string& text) {
    ::SetWindowTextW(::GetDlgItem(hwnd, kStatusLine), base::Wide(text));
}

void PaletteWindow::SelectCategory(int index) {
    const auto& categories = CurrentPalette().data.categories;
    if (index < 0 || index >= static_cast<int>(kFixedCategoryCount) || index >= static_cast<int>(categories.size())) {
        return;
    }
    if (categories[index].name.empty()) {
        SetStatus(kUnnamedHint);
        return;
    }
    currentCategory = index;
    Settings().lastCategory = index;
    ::SetWindowTextW(::GetDlgItem(hwnd, kCategoryName), base::Wide(categories[index].name));
    for (int i = 0; i < tabCount; ++i) {
        ::InvalidateRect(::GetDlgItem(hwnd, kFirstTab + i), nullptr, FALSE);
    }
    view.ResetScroll();
    view.Relayout();
}

void PaletteWindow::RefreshAfterEdit(bool resetScroll) {
    const auto& categories = CurrentPalette().data.categories;
    for (int i = 0; i < tabCount && i < static_cast<int>(categories.size()); ++i) {
        HWND tab = ::GetDlgItem(hwnd, kFirstTab + i);
        ::SetWindowTextW(tab, base::Wide(categories[i].name));
        ::InvalidateRect(tab, nullptr, FALSE);
    }
    ::SetWindowTextW(::GetDlgItem(hwnd, kCategoryName), base::Wide(CurrentCategoryData().name));
    if (resetScroll) {
        view.ResetScroll();
    }
    view.Relayout();
}

bool PaletteWindow::CopyItem(const std::u16string& text, const std::u16string& label) {
    const bool copied = ui::CopyTextToClipboard(hwnd, text);
    SetStatus(copied ? label + u" 복사됨" : std::u16string(kClipboardFailed));
    return copied;
}

void PaletteWindow::InsertIntoComposition(const std::u16string& text) {
    HWND box = ::GetDlgItem(hwnd, kComposition);
    ::SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(base::Wide(text)));
    ::SendMessageW(box, EM_SCROLLCARET, 0, 0);
    SetStatus(u"조합에 넣음");
}

void PaletteWindow::ClickItem(int index, bool leftButton) {
    const auto& items = CurrentCategoryData().items;
    if (index < 0 || index >= static_cast<int>(items.size()) || !items[index].present) {
        return;
    }
    const std::u16string text = items[index].text;
    view.Flash(index);
    if (leftButton == Settings().reverseClick) {
        InsertIntoComposition(text);
    } else if (CopyItem(text, u"항목") && Settings().paletteAutoClose) {
        ::PostMessageW(hwnd, WM_CLOSE, 0, 0);
    }
}

void PaletteWindow::ShowItemStatus(int index) {
    if (index < 0) {
        return;
    }
    const auto& items = CurrentCategoryData().items;
    if (index < static_cast<int>(items.size()) && items[index].present) {
        const std::u16string& text = items[index].text;
        SetStatus(base::FromWide(std::to_wstring(text.size()).c_str()) + u"자  " + CodePointLabel(text, 6));
    } else {
        SetStatus(u"빈칸 - 우클릭하여 추가");
    }
}

bool PaletteWindow::IsTopmost() const {
    return (::GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

void PaletteWindow::SetPaletteTopmost(bool on) {
    ::SetWindowPos(hwnd, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Settings().paletteTopmost = IsTopmost();
    ::InvalidateRect(::GetDlgItem(hwnd, kTopmostButton), nullptr, FALSE);
    std::u16string message;
    std::u16string status = Settings().paletteTopmost ? u"항상 위로: 켜짐" : u"항상 위로: 꺼짐";
    if (!storage::SaveSettings(message)) {
        status += u" - 설정 저장 실패, 이번 실행에만 적용 (" + message + u")";
    }
    SetStatus(status);
}

void PaletteWindow::OnDrawItem(const DRAWITEMSTRUCT& item) {
    const HFONT font = fonts.Get(ui::FontRole::kText);
    if (item.CtlID == kTopmostButton) {
        const bool on = IsTopmost();
        ui::DrawRoundButton(item, on, font, on ? L"✓ 항상 위로" : L"항상 위로");
    } else if (item.CtlID >= kFirstTab && item.CtlID < static_cast<UINT>(kFirstTab + tabCount)) {
        ui::DrawRoundButton(item, static_cast<int>(item.CtlID) - kFirstTab == currentCategory, font, nullptr);
    }
}

void PaletteWindow::OnCommand(int id, int code, HWND control) {
    if (id == kComposition) {
        if (code == EN_CHANGE) {
            ReplaceComposition(ui::GetWindowTextString(control));
        }
        return;
    }
    if (id >= kFirstTab && id < kFirstTab + tabCount) {
        if (code == BN_CLICKED) {
            SelectCategory(id - kFirstTab);
        }
        return;
    }
    switch (id) {
        case kTopmostButton:
            SetPaletteTopmost(!IsTopmost());
            break;
        case IDOK:
        case kCopyButton:
            if (CopyItem(ui::GetControlText(hwnd, kComposition), u"조합 전체") && Settings().paletteAutoClose) {
                ::PostMessageW(hwnd, WM_CLOSE, 0, 0);
            }
            break;
        case kClearButton: {
            HWND box = ::GetDlgItem(hwnd, kComposition);
            ::SetWindowTextW(box, L"");
            ::SetFocus(box);
            SetStatus(u"조합을 비움");
            break;
        }
        case IDCANCEL:
            ::DestroyWindow(hwnd);
            break;
        default:
            break;
    }
}

void PaletteWindow::OnDestroy() {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    RECT rect{};
    if (::IsIconic(hwnd) && ::GetWindowPlacement(hwnd, &placement)) {
        rect = placement.rcNormalPosition;
    } else {
        ::GetWindowRect(hwnd, &rect);
    }
    storage::AppSettings& settings = Settings();
    settings.paletteX = rect.left;
    settings.paletteY = rect.top;
    settings.paletteW = rect.right - rect.left;
    settings.paletteH = rect.bottom - rect.top;
    storage::SaveSettingsOrNotify();
    ui::RemoveNavigationWindow(hwnd);
}

// A task bar that arrives or grows after the window was placed (Wine's desktop sets its work area only once it
// runs) would otherwise cover the bottom of the palette.
void PaletteWindow::KeepInsideWorkArea() {
    if (::IsIconic(hwnd) || ::IsZoomed(hwnd)) {
        return;
    }
    RECT now{};
    ::GetWindowRect(hwnd, &now);
    const RECT inside = ui::ClampToWorkArea(now);
    if (!::EqualRect(&now, &inside)) {
        ::SetWindowPos(hwnd, nullptr, inside.left, inside.top, inside.right - inside.left, inside.bottom - inside.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void PaletteWindow::OnDpiChanged(UINT dpi, const RECT& suggested) {
    fonts.Build(dpi);
    ApplyFonts();
    ui::MoveToSuggestedRect(hwnd, suggested);
    Layout(true);
}

LRESULT PaletteWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            OnCreate();
            return 0;
        case WM_SIZE:
            Layout();
            return 0;
        case WM_GETMINMAXINFO: {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            const UINT dpi = fonts.dpi() ? fonts.dpi() : 96;
            info->ptMinTrackSize = {ui::Scale(260, dpi), ui::Scale(440, dpi)};
            return 0;
        }
        case WM_SETTINGCHANGE:
        case WM_DISPLAYCHANGE:
            if (message == WM_DISPLAYCHANGE || wParam == SPI_SETWORKAREA) {
                KeepInsideWorkArea();
            }
            break;
        case WM_DPICHANGED:
            OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_DRAWITEM:
            OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_COMMAND:
            OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
            return 0;
        case WM_CONTEXTMENU: {
            HWND source = reinterpret_cast<HWND>(wParam);
            const int id = ::GetDlgCtrlID(source);
            if (::GetParent(source) == hwnd && id >= kFirstTab && id < kFirstTab + tabCount) {
                POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
                if (lParam == -1) {  // the menu key: at the tab's top-left corner
                    RECT tab{};
                    ::GetWindowRect(source, &tab);
                    point = {tab.left, tab.top};
                }
                ShowCategoryMenu(id - kFirstTab, point);
                return 0;
            }
            break;
        }
        case WM_CLOSE:
            ::DestroyWindow(hwnd);
            return 0;
        case WM_DESTROY:
            OnDestroy();
            return 0;
        default:
            break;
    }
    return WindowBase::HandleMessage(message, wParam, lParam);
}

void PaletteWindow::OnNcDestroy() {
    if (g_window == this) {
        g_window = nullptr;
    }
    ReleaseSelf();
}

PaletteWindow* OpenPaletteWindowObject() {
    return g_window;
}

void OpenPalette() {
    if (g_window) {
        ui::BringToFront(g_window->hwnd);
        return;
    }
    if (g_loading) {
        return;
    }
    if (!CurrentPalette().loaded) {
        g_loading = true;
        const bool ready = LoadPaletteInteractive();
        g_loading = false;
        if (!ready || g_window) {
            return;
        }
    }
    auto* window = new PaletteWindow();
    if (!window->Create()) {
        delete window;
        return;
    }
    g_window = window;
    window->KeepInsideWorkArea();
    ::ShowWindow(window->hwnd, SW_SHOW);
    ui::ForceForeground(window->hwnd);
    ::SetFocus(::GetDlgItem(window->hwnd, kComposition));
}

void ClosePalette() {
    if (g_window && g_window->hwnd) {
        ::DestroyWindow(g_window->hwnd);
    }
}

}  // namespace prm::palette

namespace prm::app {

void OpenPaletteWindow() {
    palette::OpenPalette();
}

void ClosePaletteWindow() {
    palette::ClosePalette();
}

void ShowPaletteClickHint() {
    palette::PaletteWindow* window = palette::OpenPaletteWindowObject();
    if (window && window->hwnd) {
        window->SetStatus(palette::ClickHint());
    }
}

bool PaletteWindowInFront() {
    const palette::PaletteWindow* window = palette::OpenPaletteWindowObject();
    return window && window->hwnd && ::GetForegroundWindow() == window->hwnd;
}

}  // namespace prm::app
