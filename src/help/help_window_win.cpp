#include "help/help_window_win.h"

#include <windows.h>

#include <commctrl.h>

#include <vector>

#include "app/entry_points_win.h"
#include "app/shell_open_win.h"
#include "base/wide_win.h"
#include "hotkeys/hotkeys_win.h"
#include "storage/settings_file.h"
#include "ui/dpi_win.h"
#include "ui/foreground_win.h"
#include "ui/navigation_win.h"
#include "ui/rich_note_win.h"

namespace prm::help {

namespace {

HelpWindow* g_window = nullptr;

constexpr char16_t kTitle[] = u"도움말 - 파로민";
constexpr int kClientWidth = 680;
constexpr int kInitialHeight = 640;
constexpr int kRowHeight = 28;
constexpr DWORD kStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr COLORREF kFailureColor = RGB(192, 0, 0);

std::optional<FileVersion> ExecutableVersion() {
    wchar_t path[MAX_PATH * 2] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
    if (length == 0 || length >= std::size(path)) {
        return std::nullopt;
    }
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(path, &ignored);
    if (size == 0) {
        return std::nullopt;
    }
    std::vector<uint8_t> block(size);
    if (!::GetFileVersionInfoW(path, 0, size, block.data())) {
        return std::nullopt;
    }
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    if (!::VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedSize) || !fixed ||
        fixedSize < sizeof(VS_FIXEDFILEINFO)) {
        return std::nullopt;
    }
    return FileVersion{HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS), HIWORD(fixed->dwFileVersionLS),
                       LOWORD(fixed->dwFileVersionLS)};
}

std::u16string LinkMarkup() {
    return std::u16string(u"<a href=\"") + kHomepage + u"\">" + kHomepage + u"</a>";
}

}  // namespace

bool HelpWindow::Create() {
    POINT cursor{};
    ::GetCursorPos(&cursor);
    const UINT dpi = ui::DpiForPoint(cursor);
    BuildFonts(dpi);
    const SIZE size =
        ui::WindowSizeForClient(ui::Scale(kClientWidth, dpi), ui::Scale(kInitialHeight, dpi), kStyle, 0, dpi);
    const RECT rect = ui::CenterRect(size.cx, size.cy, nullptr);
    return ui::CreateTopLevel(this, kTitle, kStyle, 0, rect.left, rect.top, rect.right - rect.left,
                              rect.bottom - rect.top, nullptr) != nullptr;
}

void HelpWindow::BuildFonts(UINT dpi) {
    fonts.Build(dpi);
    LOGFONTW title{};
    if (::GetObjectW(fonts.Get(ui::FontRole::kText), sizeof title, &title) == sizeof title) {
        title.lfHeight = title.lfHeight * 3 / 2;
        title.lfWeight = FW_BOLD;
        titleFont.Reset(::CreateFontIndirectW(&title));
    }
}

void HelpWindow::CreateControls() {
    const auto make = [this](const wchar_t* className, const std::u16string& text, DWORD style, int id) {
        ui::CreateControl(hwnd, className, text, WS_CHILD | WS_VISIBLE | style, id);
    };
    make(L"STATIC", u"파로민", SS_NOPREFIX, kProductName);
    make(L"STATIC", VersionText(ExecutableVersion()), SS_NOPREFIX, kVersion);
    make(L"STATIC", u"홈페이지", SS_NOPREFIX, kHomepageLabel);
    make(WC_LINK, LinkMarkup(), WS_TABSTOP, kLink);
    ui::CreateRichNote(hwnd, kDescription);
    make(L"STATIC", u"기능", SS_NOPREFIX, kHeaderFeature);
    make(L"STATIC", u"현재 키", SS_NOPREFIX, kHeaderKey);
    make(L"STATIC", u"상태 · 범위", SS_NOPREFIX, kHeaderState);
    for (int r = 0; r < kHelpRowCount; ++r) {
        make(L"STATIC", u"", SS_NOPREFIX, kFirstFeature + r);
        make(L"STATIC", u"", SS_NOPREFIX, kFirstKey + r);
        make(L"STATIC", u"", SS_NOPREFIX, kFirstState + r);
    }
    make(L"BUTTON", u"닫기", BS_DEFPUSHBUTTON | WS_TABSTOP, IDCANCEL);
    ui::SetFontOnChildren(hwnd, fonts.Get(ui::FontRole::kText));
    if (titleFont) {
        ::SendMessageW(::GetDlgItem(hwnd, kProductName), WM_SETFONT, reinterpret_cast<WPARAM>(titleFont.Get()), TRUE);
    }
}

void HelpWindow::RefreshTable() {
    if (!hwnd) {
        return;
    }
    const auto rows = BuildHelpRows(hotkeys::Hotkeys(), storage::CurrentSettings());
    for (int r = 0; r < kHelpRowCount; ++r) {
        failed[r] = rows[r].failed;
        ::SetWindowTextW(::GetDlgItem(hwnd, kFirstFeature + r), base::Wide(rows[r].feature));
        ::SetWindowTextW(::GetDlgItem(hwnd, kFirstKey + r), base::Wide(rows[r].key));
        HWND state = ::GetDlgItem(hwnd, kFirstState + r);
        ::SetWindowTextW(state, base::Wide(rows[r].state));
        ::InvalidateRect(state, nullptr, TRUE);
    }
}

void HelpWindow::RefreshDescription() {
    if (!hwnd) {
        return;
    }
    ui::SetRichNoteRuns(::GetDlgItem(hwnd, kDescription),
                        {ui::RichNoteRun{HelpDescription(storage::CurrentSettings()), ui::kSystemTextColor}},
                        fonts.Get(ui::FontRole::kText));
}

void HelpWindow::Layout() {
    const UINT dpi = fonts.dpi();
    const auto S = [dpi](int v) { return ui::Scale(v, dpi); };
    const auto put = [this, &S](int id, int x, int y, int width, int height) {
        ui::MoveControl(hwnd, id, S(x), y, S(width), S(height));
    };
    put(kProductName, 16, S(12), 648, 32);
    put(kVersion, 16, S(46), 648, 20);
    put(kHomepageLabel, 16, S(70), 70, 22);
    put(kLink, 90, S(70), 574, 22);
    HWND note = ::GetDlgItem(hwnd, kDescription);
    const int noteHeight = ui::MeasureRichNote(note, S(648)) + 2;
    ui::MoveControl(hwnd, kDescription, S(16), S(102), S(648), noteHeight);
    tableTop = S(102) + noteHeight + S(12);
    put(kHeaderFeature, 22, tableTop + S(4), 222, 20);
    put(kHeaderKey, 252, tableTop + S(4), 202, 20);
    put(kHeaderState, 462, tableTop + S(4), 200, 20);
    for (int r = 0; r < kHelpRowCount; ++r) {
        const int y = tableTop + S(kRowHeight * (r + 1) + 4);
        put(kFirstFeature + r, 22, y, 222, 20);
        put(kFirstKey + r, 252, y, 202, 20);
        put(kFirstState + r, 462, y, 198, 20);
    }
    tableBottom = tableTop + S(kRowHeight * (kHelpRowCount + 1));
    put(IDCANCEL, 574, tableBottom + S(12), 90, 30);

    RECT window{};
    ::GetWindowRect(hwnd, &window);
    const SIZE size = ui::WindowSizeForClient(S(kClientWidth), tableBottom + S(54), kStyle, 0, dpi);
    const RECT wanted = ui::ClampToWorkArea({window.left, window.top, window.left + size.cx, window.top + size.cy});
    ::SetWindowPos(hwnd, nullptr, wanted.left, wanted.top, wanted.right - wanted.left, wanted.bottom - wanted.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    ::InvalidateRect(hwnd, nullptr, TRUE);
}

void HelpWindow::Paint() {
    PAINTSTRUCT paint{};
    HDC dc = ::BeginPaint(hwnd, &paint);
    const UINT dpi = fonts.dpi();
    const auto S = [dpi](int v) { return ui::Scale(v, dpi); };
    RECT band{S(16), tableTop, S(664), tableTop + S(kRowHeight)};
    ::FillRect(dc, &band, ::GetSysColorBrush(COLOR_3DLIGHT));
    const int thick = std::max(2, S(2));
    for (int line = 0; line <= kHelpRowCount + 1; ++line) {
        const int y = tableTop + S(kRowHeight * line);
        const bool heavy = line <= 1 || line == kHelpRowCount + 1;
        RECT bar{S(16), y, S(664), y + (heavy ? thick : 1)};
        ::FillRect(dc, &bar, ::GetSysColorBrush(heavy ? COLOR_GRAYTEXT : COLOR_BTNSHADOW));
    }
    for (int x : {246, 456}) {
        RECT bar{S(x), tableTop, S(x) + 1, tableBottom};
        ::FillRect(dc, &bar, ::GetSysColorBrush(COLOR_BTNSHADOW));
    }
    ::EndPaint(hwnd, &paint);
}

void HelpWindow::OpenHomepage() {
    if (!app::ShellOpen(hwnd, kHomepage)) {
        ::MessageBoxW(hwnd, L"홈페이지를 열지 못했습니다.", L"파로민", MB_ICONWARNING);
    }
}

LRESULT HelpWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            CreateControls();
            ui::AddNavigationWindow(hwnd);
            RefreshTable();
            RefreshDescription();
            Layout();
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE) {
                RefreshTable();
            }
            break;
        case WM_PAINT:
            Paint();
            return 0;
        case WM_CTLCOLORSTATIC: {
            HDC dc = reinterpret_cast<HDC>(wParam);
            const int id = ::GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
            if (id >= kFirstState && id < kFirstState + kHelpRowCount && failed[id - kFirstState]) {
                ::SetTextColor(dc, kFailureColor);
            }
            ::SetBkMode(dc, TRANSPARENT);
            if (id == kHeaderFeature || id == kHeaderKey || id == kHeaderState) {
                return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_3DLIGHT));
            }
            return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
        }
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->idFrom == kLink && (header->code == NM_CLICK || header->code == NM_RETURN)) {
                OpenHomepage();
                return 0;
            }
            break;
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK) {
                ::DestroyWindow(hwnd);
                return 0;
            }
            break;
        case WM_DPICHANGED: {
            BuildFonts(HIWORD(wParam));
            ui::SetFontOnChildren(hwnd, fonts.Get(ui::FontRole::kText));
            if (titleFont) {
                ::SendMessageW(::GetDlgItem(hwnd, kProductName), WM_SETFONT, reinterpret_cast<WPARAM>(titleFont.Get()),
                               TRUE);
            }
            RefreshDescription();
            ui::MoveToSuggestedRect(hwnd, *reinterpret_cast<const RECT*>(lParam));
            Layout();
            return 0;
        }
        case WM_CLOSE:
            ::DestroyWindow(hwnd);
            return 0;
        case WM_DESTROY:
            ui::RemoveNavigationWindow(hwnd);
            return 0;
        default:
            break;
    }
    return WindowBase::HandleMessage(message, wParam, lParam);
}

void HelpWindow::OnNcDestroy() {
    if (g_window == this) {
        g_window = nullptr;
    }
    ReleaseSelf();
}

void OpenHelpWindow() {
    if (g_window) {
        g_window->RefreshTable();
        ui::BringToFront(g_window->hwnd);
        return;
    }
    auto* window = new HelpWindow();
    if (!window->Create()) {
        delete window;
        return;
    }
    g_window = window;
    ::ShowWindow(window->hwnd, SW_SHOW);
    ui::ForceForeground(window->hwnd);
}

void RefreshHelpWindow() {
    if (g_window) {
        g_window->RefreshTable();
        g_window->RefreshDescription();
        g_window->Layout();
    }
}

void DestroyHelpWindow() {
    if (g_window && g_window->hwnd) {
        ::DestroyWindow(g_window->hwnd);
    }
}

HelpWindow* CurrentHelpWindow() {
    return g_window;
}

}  // namespace prm::help

namespace prm::app {

void OpenHelpWindow() {
    help::OpenHelpWindow();
}

void RefreshHelpWindow() {
    help::RefreshHelpWindow();
}

}  // namespace prm::app
