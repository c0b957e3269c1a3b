#include "mini/mini_window_win.h"

#include <windows.h>

#include <vector>

#include "app/entry_points_win.h"
#include "app/messages.h"
#include "base/wide_win.h"
#include "hotkeys/hotkeys_win.h"
#include "hotkeys/key_capture.h"
#include "hotkeys/key_capture_win.h"
#include "storage/settings_file.h"
#include "storage/settings_save_win.h"
#include "ui/dpi_win.h"
#include "ui/foreground_win.h"
#include "ui/navigation_win.h"

namespace prm::mini {

namespace {

MiniWindow* g_window = nullptr;

constexpr char16_t kTitle[] = u"미니 기능 모음 - 파로민";
constexpr int kClientWidth = 820;
constexpr int kClientHeight = 420;
constexpr DWORD kStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr COLORREF kFailureColor = 192;  // dark red

constexpr char16_t kClockWheelLabel[] = u"시계 위에서 휠스크롤 볼륨 조절";
constexpr char16_t kClockWheelHintText[] =
    u"작업표시줄의 날짜·시계 또는 맨 끝 영역에서 휠을 올리면 볼륨이 커지고, 내리면 작아집니다.";
constexpr char16_t kHelp[] =
    u"네 기능은 다른 프로그램을 쓰는 중에도 동작하는 전역 단축키입니다. 기호판 안에서만 쓰는 '기호판 항상 위로'와는 "
    u"따로 동작합니다. [변경]을 누른 뒤 원하는 키를 누르세요(Esc: 취소). Pause처럼 보조키 없는 특수키도 지정할 수 "
    u"있고, 지정하는 동안에는 원래 기능이 발동하지 않습니다. [기본값]은 그 행 하나만 처음 키로 되돌립니다.";

struct Place {
    int id;
    int x, y, width, height;
};

int RowControl(int row, int offset) {
    return kFirstRow + row * kRowStride + offset;
}

// Every control's place in 96-DPI units.
std::vector<Place> Places() {
    std::vector<Place> places = {
        {kHeaderFunction, 16, 12, 230, 20}, {kHeaderKey, 252, 12, 150, 20},      {kHeaderStatus, 600, 12, 200, 20},
        {kClockWheelBox, 16, 212, 788, 26}, {kClockWheelHint, 36, 240, 768, 22}, {kStatusLine, 16, 274, 788, 44},
        {kHelpText, 16, 320, 788, 54},      {IDCANCEL, 720, 382, 84, 28},
    };
    for (int r = 0; r < kMiniRowCount; ++r) {
        const int y = 39 + 42 * r;
        places.push_back({RowControl(r, kRowName), 16, y + 5, 230, 22});
        places.push_back({RowControl(r, kRowKey), 252, y + 1, 150, 28});
        places.push_back({RowControl(r, kRowChange), 410, y, 56, 30});
        places.push_back({RowControl(r, kRowDefault), 470, y, 64, 30});
        places.push_back({RowControl(r, kRowClear), 538, y, 56, 30});
        places.push_back({RowControl(r, kRowStatus), 600, y + 1, 204, 40});
    }
    return places;
}

storage::AppSettings& Settings() {
    return storage::CurrentSettings();
}

}  // namespace

bool MiniWindow::Create() {
    POINT cursor{};
    ::GetCursorPos(&cursor);
    const UINT dpi = ui::DpiForPoint(cursor);
    fonts.Build(dpi);
    const SIZE size =
        ui::WindowSizeForClient(ui::Scale(kClientWidth, dpi), ui::Scale(kClientHeight, dpi), kStyle, 0, dpi);
    const RECT rect = ui::CenterRect(size.cx, size.cy, nullptr);
    return ui::CreateTopLevel(this, kTitle, kStyle, 0, rect.left, rect.top, rect.right - rect.left,
                              rect.bottom - rect.top, nullptr) != nullptr;
}

void MiniWindow::CreateControls() {
    const auto make = [this](const wchar_t* className, const std::u16string& text, DWORD style, int id,
                             DWORD exStyle = 0) {
        ui::CreateControl(hwnd, className, text, WS_CHILD | WS_VISIBLE | style, id, exStyle);
    };
    make(L"STATIC", u"기능", SS_NOPREFIX, kHeaderFunction);
    make(L"STATIC", u"현재 단축키", SS_NOPREFIX, kHeaderKey);
    make(L"STATIC", u"상태", SS_NOPREFIX, kHeaderStatus);
    for (int r = 0; r < kMiniRowCount; ++r) {
        make(L"STATIC", hotkeys::HotkeyFunctionName(kRowFunctions[r]), SS_NOPREFIX, RowControl(r, kRowName));
        make(L"STATIC", u"", SS_NOPREFIX | SS_CENTER | SS_CENTERIMAGE | WS_BORDER, RowControl(r, kRowKey));
        make(L"BUTTON", u"변경", BS_PUSHBUTTON | WS_TABSTOP, RowControl(r, kRowChange));
        make(L"BUTTON", u"기본값", BS_PUSHBUTTON | WS_TABSTOP, RowControl(r, kRowDefault));
        make(L"BUTTON", u"해제", BS_PUSHBUTTON | WS_TABSTOP, RowControl(r, kRowClear));
        make(L"STATIC", u"", SS_NOPREFIX, RowControl(r, kRowStatus));
    }
    make(L"BUTTON", kClockWheelLabel, BS_AUTOCHECKBOX | WS_TABSTOP, kClockWheelBox);
    make(L"STATIC", kClockWheelHintText, SS_NOPREFIX, kClockWheelHint);
    make(L"STATIC", u"", SS_NOPREFIX, kStatusLine);
    make(L"STATIC", kHelp, SS_NOPREFIX, kHelpText);
    make(L"BUTTON", u"닫기", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL);
}

void MiniWindow::Layout() {
    const UINT dpi = fonts.dpi();
    for (const Place& place : Places()) {
        ui::MoveControl(hwnd, place.id, ui::Scale(place.x, dpi), ui::Scale(place.y, dpi), ui::Scale(place.width, dpi),
                        ui::Scale(place.height, dpi));
    }
}

void MiniWindow::ApplyFonts() {
    ui::SetFontOnChildren(hwnd, fonts.Get(ui::FontRole::kText));
    for (int id : {static_cast<int>(kHeaderFunction), static_cast<int>(kHeaderKey), static_cast<int>(kHeaderStatus)}) {
        ::SendMessageW(::GetDlgItem(hwnd, id), WM_SETFONT, reinterpret_cast<WPARAM>(fonts.Get(ui::FontRole::kBoldText)),
                       TRUE);
    }
    for (int id : {static_cast<int>(kClockWheelHint), static_cast<int>(kHelpText)}) {
        ::SendMessageW(::GetDlgItem(hwnd, id), WM_SETFONT,
                       reinterpret_cast<WPARAM>(fonts.Get(ui::FontRole::kSmallText)), TRUE);
    }
}

void MiniWindow::Refresh() {
    if (!hwnd) {
        return;
    }
    const auto rows = BuildMiniRows(hotkeys::Hotkeys(), captureRow);
    for (int r = 0; r < kMiniRowCount; ++r) {
        const MiniRow& row = rows[r];
        rowFailed[r] = row.failed;
        ::SetWindowTextW(::GetDlgItem(hwnd, RowControl(r, kRowKey)), base::Wide(row.keyText));
        ::SetWindowTextW(::GetDlgItem(hwnd, RowControl(r, kRowStatus)), base::Wide(row.statusText));
        ::EnableWindow(::GetDlgItem(hwnd, RowControl(r, kRowChange)), row.changeEnabled);
        ::EnableWindow(::GetDlgItem(hwnd, RowControl(r, kRowDefault)), row.defaultEnabled);
        ::EnableWindow(::GetDlgItem(hwnd, RowControl(r, kRowClear)), row.clearEnabled);
        ::InvalidateRect(::GetDlgItem(hwnd, RowControl(r, kRowStatus)), nullptr, TRUE);
    }
    HWND box = ::GetDlgItem(hwnd, kClockWheelBox);
    ::SendMessageW(box, BM_SETCHECK, Settings().clockWheelVolume ? BST_CHECKED : BST_UNCHECKED, 0);
    ::EnableWindow(box, captureRow < 0);
}

void MiniWindow::SetStatus(const std::u16string& text, bool failed) {
    statusFailed = failed;
    HWND line = ::GetDlgItem(hwnd, kStatusLine);
    ::SetWindowTextW(line, base::Wide(text));
    ::InvalidateRect(line, nullptr, TRUE);
}

void MiniWindow::StartCapture(int row) {
    if (captureRow >= 0) {
        return;
    }
    if (!hotkeys::BeginWindowCapture(hwnd)) {
        SetStatus(kCaptureStartFailed, true);
        return;
    }
    captureRow = row;
    SetStatus(u"", false);
    Refresh();
}

void MiniWindow::EndCapture(bool apply, uint32_t vk, uint32_t mods) {
    const int row = captureRow;
    if (row < 0) {
        return;
    }
    captureRow = -1;
    hotkeys::EndWindowCapture(hwnd);
    if (apply) {
        std::u16string message;
        const bool ok = hotkeys::ChangeHotkey(kRowFunctions[row], mods, vk, message);
        SetStatus(message, !ok);
    } else {
        SetStatus(kCaptureCancelled, false);
    }
    Refresh();
    // The row's buttons were disabled while the capture ran, which left the keyboard focus nowhere.
    if (::GetActiveWindow() == hwnd) {
        ::SetFocus(::GetDlgItem(hwnd, RowControl(row, kRowChange)));
    }
    app::RefreshHelpWindow();
}

void MiniWindow::CancelCapture() {
    EndCapture(false, 0, 0);
}

void MiniWindow::OnRowButton(int row, int offset) {
    const int function = kRowFunctions[row];
    std::u16string message;
    bool ok = false;
    switch (offset) {
        case kRowChange:
            StartCapture(row);
            return;
        case kRowDefault:
            ok = hotkeys::ResetHotkeyToDefault(function, message);
            break;
        case kRowClear:
            ok = hotkeys::ChangeHotkey(function, 0, 0, message);
            break;
        default:
            return;
    }
    SetStatus(message, !ok);
    Refresh();
    app::RefreshHelpWindow();
}

void MiniWindow::OnClockWheelBox() {
    const bool on = ::SendMessageW(::GetDlgItem(hwnd, kClockWheelBox), BM_GETCHECK, 0, 0) == BST_CHECKED;
    storage::AppSettings& settings = Settings();
    if (on == settings.clockWheelVolume) {
        return;
    }
    settings.clockWheelVolume = on;
    std::u16string message;
    if (storage::SaveSettings(message)) {
        app::ApplyClockWheelSetting();
        SetStatus(on ? u"시계 위 휠 볼륨 조절을 켰습니다." : u"시계 위 휠 볼륨 조절을 껐습니다.", false);
    } else {
        settings.clockWheelVolume = !on;
        ::SendMessageW(::GetDlgItem(hwnd, kClockWheelBox), BM_SETCHECK, on ? BST_UNCHECKED : BST_CHECKED, 0);
        SetStatus(u"바꾸지 않음: 설정 파일에 저장하지 못했습니다. " + message, true);
    }
    app::RefreshHelpWindow();
}

void MiniWindow::OnCommand(int id, int code) {
    if (id >= kFirstRow && id < kFirstRow + kMiniRowCount * kRowStride) {
        if (code == BN_CLICKED) {
            OnRowButton((id - kFirstRow) / kRowStride, (id - kFirstRow) % kRowStride);
        }
        return;
    }
    if (id == kClockWheelBox && code == BN_CLICKED) {
        OnClockWheelBox();
    } else if (id == IDCANCEL) {
        // During a capture "닫기" (and Esc through the dialog keys) only ends the capture.
        if (captureRow >= 0) {
            CancelCapture();
        } else {
            ::DestroyWindow(hwnd);
        }
    }
}

LRESULT MiniWindow::OnCtlColorStatic(HDC dc, HWND control) {
    const int id = ::GetDlgCtrlID(control);
    bool red = id == kStatusLine && statusFailed;
    for (int r = 0; r < kMiniRowCount; ++r) {
        red = red || (id == RowControl(r, kRowStatus) && rowFailed[r]);
    }
    if (red) {
        ::SetTextColor(dc, kFailureColor);
    }
    ::SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
}

LRESULT MiniWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            CreateControls();
            ApplyFonts();
            Layout();
            Refresh();
            ui::AddNavigationWindow(hwnd);
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                CancelCapture();
            } else if (captureRow < 0) {
                Refresh();
            }
            break;
        case WM_TIMER:
            if (wParam == hotkeys::kCaptureTimerId) {
                CancelCapture();
            }
            return 0;
        case app::WM_APP_CAPTURE_KEY: {
            const auto vk = static_cast<uint32_t>(wParam);
            const auto mods = static_cast<uint32_t>(lParam);
            EndCapture(!hotkeys::CaptureResultCancels(vk, mods), vk, mods);
            return 0;
        }
        case WM_CTLCOLORSTATIC:
            return OnCtlColorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        case WM_COMMAND:
            OnCommand(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_DPICHANGED: {
            fonts.Build(HIWORD(wParam));
            ApplyFonts();
            ui::MoveToSuggestedRect(hwnd, *reinterpret_cast<const RECT*>(lParam));
            Layout();
            return 0;
        }
        case WM_CLOSE:
            CancelCapture();
            ::DestroyWindow(hwnd);
            return 0;
        case WM_DESTROY:
            CancelCapture();
            ui::RemoveNavigationWindow(hwnd);
            return 0;
        default:
            break;
    }
    return WindowBase::HandleMessage(message, wParam, lParam);
}

void MiniWindow::OnNcDestroy() {
    if (g_window == this) {
        g_window = nullptr;
    }
    ReleaseSelf();
}

void OpenMiniWindow() {
    if (g_window) {
        ui::BringToFront(g_window->hwnd);
        return;
    }
    auto* window = new MiniWindow();
    if (!window->Create()) {
        delete window;
        return;
    }
    g_window = window;
    ::ShowWindow(window->hwnd, SW_SHOW);
    ui::ForceForeground(window->hwnd);
}

void RefreshMiniWindow() {
    if (g_window) {
        g_window->Refresh();
    }
}

}  // namespace prm::mini

namespace prm::app {

void OpenMiniToolsWindow() {
    mini::OpenMiniWindow();
}

void RefreshMiniToolsWindow() {
    mini::RefreshMiniWindow();
}

void DestroyMiniToolsWindow() {
    if (mini::g_window && mini::g_window->hwnd) {
        ::DestroyWindow(mini::g_window->hwnd);
    }
}

}  // namespace prm::app
