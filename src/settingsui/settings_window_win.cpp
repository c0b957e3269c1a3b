#include "settingsui/settings_window_win.h"

#include <windows.h>

#include <vector>

#include "app/autostart_win.h"
#include "app/entry_points_win.h"
#include "app/messages.h"
#include "app/shell_open_win.h"
#include "base/wide_win.h"
#include "help/help_window_win.h"
#include "hotkeys/hotkeys_win.h"
#include "hotkeys/key_capture.h"
#include "hotkeys/key_capture_win.h"
#include "security/password_dialog_win.h"
#include "security/vault_state.h"
#include "storage/data_folder.h"
#include "storage/settings_file.h"
#include "storage/settings_save_win.h"
#include "ui/dpi_win.h"
#include "ui/foreground_win.h"
#include "ui/navigation_win.h"
#include "ui/rich_note_win.h"

namespace prm::settingsui {

namespace {

SettingsWindow* g_window = nullptr;

constexpr char16_t kTitle[] = u"설정 - 파로민";
constexpr int kClientWidth = 960;
constexpr int kInitialHeight = 640;
// Without WS_CLIPCHILDREN: under Wine, showing the window with its painting clipped around its 53 children took some
// 20 ms longer, and the window draws nothing under a control.
constexpr DWORD kStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr COLORREF kFailureColor = RGB(192, 0, 0);
constexpr hotkeys::KeyCombo kDefaultPaletteLocal{hotkeys::kModAlt, 0x54};  // Alt+T

constexpr char16_t kHotkeyNoteText[] =
    u"· 색상 추출 : 화면에서 픽셀을 고르는 돋보기로 시작\n· 색상 작업창 바로 열기 : 돋보기 없이 색상 작업창을 바로 "
    u"열어 색상값을 확인·입력·편집";
constexpr char16_t kCopyOnlyNoteText[] =
    u"색상 추출시 색상 작업창을 거치지 않고 색상값만 바로 클립보드로 복사합니다. 색상코드 형식은 마지막에 사용했던 "
    u"설정을 따라갑니다. '색상 작업창 바로 열기'는 이 설정과 관계없이 작업창을 엽니다.";
constexpr char16_t kBackupNoteText[] =
    u"[백업]은 설정·단축키·기호판·텍스트 대치·색상 설정과 보호 상태를 파일 하나로 저장합니다. 이 파일만 있으면 다른 "
    u"PC에서도 [복원]할 수 있습니다. 비밀번호 보호 중 만든 백업은 백업 당시 비밀번호로 보호되며, 나중에 비밀번호를 "
    u"바꿔도 그 백업은 당시 비밀번호로 복원합니다.";

struct Option {
    int id;
    bool storage::AppSettings::*field;
    const char16_t* attempted;
};
constexpr Option kOptions[] = {
    {kAutoClose, &storage::AppSettings::paletteAutoClose, u"'복사되면 바로 창 닫기'를 바꾸려 했습니다."},
    {kCopyOnly, &storage::AppSettings::colorCopyOnly, u"'색상 추출시 색상코드 복사만'을 바꾸려 했습니다."},
    {kTrayStart, &storage::AppSettings::trayStart, u"'트레이에서 시작'을 바꾸려 했습니다."},
};
constexpr char16_t kClickAttempted[] = u"기호판 클릭 방식을 바꾸려 했습니다.";

storage::AppSettings& Settings() {
    return storage::CurrentSettings();
}

// Setting a static's text repaints it even when nothing changed; refreshes on every activation skip that.
void SetText(HWND control, const std::u16string& text) {
    if (ui::GetWindowTextString(control) != text) {
        ::SetWindowTextW(control, base::Wide(text));
    }
}

ProtectionSection CurrentProtection() {
    const security::VaultState& vault = security::CurrentVault();
    return BuildProtectionSection({vault.Mode() == security::ProtectionMode::kPassword, vault.IsLocked(),
                                   vault.SwitchPending(), storage::DataFolderUsable()});
}

int StatusLineOf(int row) {
    return row == kPaletteLocalRow + 1 ? kLocalStatus : kHotkeyStatus;
}

// The runs of the three notes whose text never changes.
std::vector<ui::RichNoteRun> FixedNoteRuns(int id) {
    const char16_t* text = id == kHotkeyNote     ? kHotkeyNoteText
                           : id == kCopyOnlyNote ? kCopyOnlyNoteText
                                                 : kBackupNoteText;
    return {{text, ui::kSystemTextColor}};
}

ui::FontRole FontRoleOf(int id) {
    switch (id) {
        case kHotkeyTitle:
        case kPaletteTitle:
        case kColorTitle:
        case kProtectionTitle:
        case kDataTitle:
            return ui::FontRole::kBoldText;
        case kHotkeyHint:
        case kHotkeyStatus:
        case kAutoCloseNote:
        case kLocalNote:
        case kLocalStatus:
        case kDataLocation:
        case kTrayStartNote:
        case kRowIds[0].status:
        case kRowIds[1].status:
        case kRowIds[2].status:
            return ui::FontRole::kSmallText;
        default:
            return ui::FontRole::kText;
    }
}

const ControlPlace* PlaceOf(const SettingsLayout& layout, int id) {
    for (const ControlPlace& place : layout.places) {
        if (place.id == id) {
            return &place;
        }
    }
    return nullptr;
}

bool SamePlace(const ControlPlace& a, const ControlPlace& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

bool SettingsWindow::Create() {
    POINT cursor{};
    ::GetCursorPos(&cursor);
    const UINT dpi = ui::DpiForPoint(cursor);
    fonts.Build(dpi);
    // Laid out before the window exists, so that the window is made at its final size and every control where it
    // stays: under Wine each later move is a round trip to the server (53 of them took some 10-20 ms).
    const HFONT small = fonts.Get(ui::FontRole::kSmallText);
    const auto measure = [dpi, small](int id, const std::vector<ui::RichNoteRun>& runs) {
        return ui::MeasureRichNoteRuns(runs, small, NoteWidth(id, dpi)) + 2;
    };
    layout = LayoutSettings(
        dpi,
        {measure(kHotkeyNote, FixedNoteRuns(kHotkeyNote)), measure(kCopyOnlyNote, FixedNoteRuns(kCopyOnlyNote)),
         measure(kProtectionNote, CurrentProtection().noteRuns), measure(kBackupNote, FixedNoteRuns(kBackupNote))});
    // Centred as a window of the initial height, then given the layout's height with its top-left corner kept.
    const SIZE initial =
        ui::WindowSizeForClient(ui::Scale(kClientWidth, dpi), ui::Scale(kInitialHeight, dpi), kStyle, 0, dpi);
    const RECT centred = ui::CenterRect(initial.cx, initial.cy, nullptr);
    const SIZE size = ui::WindowSizeForClient(layout.clientWidth, layout.clientHeight, kStyle, 0, dpi);
    const RECT rect = ui::ClampToWorkArea({centred.left, centred.top, centred.left + size.cx, centred.top + size.cy});
    return ui::CreateTopLevel(this, kTitle, kStyle, 0, rect.left, rect.top, rect.right - rect.left,
                              rect.bottom - rect.top, nullptr) != nullptr;
}

void SettingsWindow::CreateControls() {
    const auto placeOf = [this](int id) {
        const ControlPlace* place = PlaceOf(layout, id);
        return place ? RECT{place->x, place->y, place->x + place->width, place->y + place->height} : RECT{0, 0, 10, 10};
    };
    const auto make = [this, &placeOf](const wchar_t* className, const std::u16string& text, DWORD style, int id) {
        const RECT place = placeOf(id);
        ui::CreateControl(hwnd, className, text, WS_CHILD | WS_VISIBLE | style, id, 0, &place);
    };
    const auto note = [this, &placeOf](int id) {
        const RECT place = placeOf(id);
        ui::CreateRichNote(hwnd, id, &place);
    };
    const auto row = [&make](const RowIds& ids, int function, const std::u16string& label) {
        make(L"STATIC", function ? hotkeys::HotkeyFunctionName(function) : label, SS_NOPREFIX, ids.label);
        make(L"STATIC", u"", SS_NOPREFIX | SS_CENTER | SS_CENTERIMAGE | WS_BORDER, ids.key);
        make(L"BUTTON", u"변경", BS_PUSHBUTTON | WS_TABSTOP, ids.change);
        make(L"BUTTON", u"기본값", BS_PUSHBUTTON | WS_TABSTOP, ids.reset);
        make(L"BUTTON", u"해제", BS_PUSHBUTTON | WS_TABSTOP, ids.clear);
        if (ids.status) {
            make(L"STATIC", u"", SS_NOPREFIX, ids.status);
        }
    };
    make(L"STATIC", u"글로벌 단축키", SS_NOPREFIX, kHotkeyTitle);
    make(L"STATIC", u"[변경]을 누르고 원하는 키 조합을 누르세요(Esc: 취소). 끄려면 [해제].", SS_NOPREFIX, kHotkeyHint);
    row(kRowIds[0], 0, u"기호판 열기");
    row(kRowIds[1], 0, u"색상 추출");
    row(kRowIds[2], 0, u"색상 작업창 바로 열기");
    note(kHotkeyNote);
    make(L"STATIC", u"", SS_NOPREFIX, kHotkeyStatus);
    make(L"STATIC", u"기호판", SS_NOPREFIX, kPaletteTitle);
    make(L"BUTTON", u"기본 - 좌클릭: 바로 복사 · 휠 클릭: 조합 입력창에 넣기",
         BS_AUTORADIOBUTTON | BS_MULTILINE | WS_GROUP | WS_TABSTOP, kClickNormal);
    make(L"BUTTON", u"클릭 시 동작 반대로 - 좌클릭: 조합 입력창에 넣기 · 휠 클릭: 바로 복사",
         BS_AUTORADIOBUTTON | BS_MULTILINE, kClickReversed);
    make(L"BUTTON", u"복사되면 바로 창 닫기", BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, kAutoClose);
    make(L"STATIC", u"바로 복사를 하거나, 복사 버튼을 누르면 바로 창을 닫아줍니다.", SS_NOPREFIX, kAutoCloseNote);
    row(kRowIds[3], 0, u"기호판 항상 위로");
    make(L"STATIC", u"기호판에서만 작동하는 단축키입니다.", SS_NOPREFIX, kLocalNote);
    make(L"STATIC", u"", SS_NOPREFIX, kLocalStatus);
    make(L"STATIC", u"색상", SS_NOPREFIX, kColorTitle);
    make(L"BUTTON", u"색상 추출시 색상코드 복사만", BS_AUTOCHECKBOX | WS_TABSTOP, kCopyOnly);
    note(kCopyOnlyNote);
    make(L"STATIC", u"자료 보호", SS_NOPREFIX, kProtectionTitle);
    make(L"STATIC", u"", SS_NOPREFIX, kProtectionStatus);
    make(L"BUTTON", u"비밀번호 보호 켜기...", BS_PUSHBUTTON | WS_TABSTOP, kEnablePassword);
    make(L"BUTTON", u"비밀번호 변경...", BS_PUSHBUTTON | WS_TABSTOP, kChangePassword);
    make(L"BUTTON", u"보호 끄기...", BS_PUSHBUTTON | WS_TABSTOP, kDisablePassword);
    note(kProtectionNote);
    make(L"STATIC", u"데이터 및 시작", SS_NOPREFIX, kDataTitle);
    make(L"STATIC", u"", SS_NOPREFIX, kDataLocation);
    make(L"BUTTON", u"data 폴더 열기", BS_PUSHBUTTON | WS_TABSTOP, kOpenFolder);
    make(L"BUTTON", u"백업...", BS_PUSHBUTTON | WS_TABSTOP, kBackup);
    make(L"BUTTON", u"복원...", BS_PUSHBUTTON | WS_TABSTOP, kRestore);
    note(kBackupNote);
    make(L"BUTTON", u"트레이에서 시작", BS_AUTOCHECKBOX | WS_TABSTOP, kTrayStart);
    make(L"STATIC", u"프로그램을 실행할 때 창을 열지 않고 알림 영역에서 시작합니다.", SS_NOPREFIX, kTrayStartNote);
    make(L"BUTTON", u"Windows 시작 시 실행 (이 PC에만 적용)", BS_AUTOCHECKBOX | WS_TABSTOP, kAutostart);
    make(L"BUTTON", u"닫기", BS_PUSHBUTTON | WS_TABSTOP, kCloseButton);
}

void SettingsWindow::ApplyFonts() {
    // Each control gets its own font once, and no repaint while the window is still hidden.
    const BOOL redraw = ::IsWindowVisible(hwnd);
    for (HWND child = ::GetWindow(hwnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.Get(FontRoleOf(::GetDlgCtrlID(child)))),
                       redraw);
    }
}

void SettingsWindow::FillNotes() {
    const HFONT small = fonts.Get(ui::FontRole::kSmallText);
    for (int id : {static_cast<int>(kHotkeyNote), static_cast<int>(kCopyOnlyNote), static_cast<int>(kBackupNote)}) {
        ui::SetRichNoteRuns(::GetDlgItem(hwnd, id), FixedNoteRuns(id), small);
    }
    protectionNoteText.clear();
    (void)FillProtectionNote(CurrentProtection());
}

bool SettingsWindow::FillProtectionNote(const ProtectionSection& section) {
    std::u16string text;
    for (const ui::RichNoteRun& run : section.noteRuns) {
        text += run.text;
    }
    if (text == protectionNoteText) {
        return false;
    }
    protectionNoteText = std::move(text);
    ui::SetRichNoteRuns(::GetDlgItem(hwnd, kProtectionNote), section.noteRuns, fonts.Get(ui::FontRole::kSmallText));
    return true;
}

void SettingsWindow::SetCheck(int id, bool on) {
    // A box already in that state is left alone: setting it repaints it even then.
    if (Checked(id) != on) {
        ::SendMessageW(::GetDlgItem(hwnd, id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

bool SettingsWindow::Checked(int id) const {
    return ::SendMessageW(::GetDlgItem(hwnd, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void SettingsWindow::SetLine(int id, const std::u16string& text, bool red) {
    (id == kLocalStatus ? localStatusRed : statusRed) = red;
    HWND line = ::GetDlgItem(hwnd, id);
    ::SetWindowTextW(line, base::Wide(text));
    ::InvalidateRect(line, nullptr, TRUE);
}

void SettingsWindow::WriteSummary() {
    const std::u16string summary = StartupFailureSummary(hotkeys::Hotkeys());
    SetLine(kHotkeyStatus, summary, !summary.empty());
}

void SettingsWindow::RefreshRows() {
    if (!hwnd) {
        return;
    }
    const auto rows = BuildSettingsRows(hotkeys::Hotkeys(), hotkeys::PaletteLocalHotkey(Settings()), captureRow - 1);
    for (int r = 0; r < kRowCount; ++r) {
        const RowIds& ids = kRowIds[r];
        SetText(::GetDlgItem(hwnd, ids.key), rows[r].keyText);
        ::EnableWindow(::GetDlgItem(hwnd, ids.change), rows[r].changeEnabled);
        ::EnableWindow(::GetDlgItem(hwnd, ids.reset), rows[r].defaultEnabled);
        ::EnableWindow(::GetDlgItem(hwnd, ids.clear), rows[r].clearEnabled);
        if (ids.status) {
            HWND status = ::GetDlgItem(hwnd, ids.status);
            if (rowRed[r] != rows[r].failed) {
                rowRed[r] = rows[r].failed;
                ::InvalidateRect(status, nullptr, TRUE);
            }
            SetText(status, rows[r].statusText);
        }
    }
}

void SettingsWindow::RefreshProtection() {
    if (!hwnd) {
        return;
    }
    const bool usable = storage::DataFolderUsable();
    const ProtectionSection section = CurrentProtection();
    SetText(::GetDlgItem(hwnd, kProtectionStatus), section.status);
    ::ShowWindow(::GetDlgItem(hwnd, kEnablePassword), section.showEnable ? SW_SHOWNA : SW_HIDE);
    ::ShowWindow(::GetDlgItem(hwnd, kChangePassword), section.showChange ? SW_SHOWNA : SW_HIDE);
    ::ShowWindow(::GetDlgItem(hwnd, kDisablePassword), section.showDisable ? SW_SHOWNA : SW_HIDE);
    for (int id : std::initializer_list<int>{kEnablePassword, kChangePassword, kDisablePassword, kRestore}) {
        ::EnableWindow(::GetDlgItem(hwnd, id), section.buttonsEnabled);
    }
    // Two lines do not fit a path ellipsis, and the warning line matters more than the whole path.
    HWND location = ::GetDlgItem(hwnd, kDataLocation);
    const LONG_PTR style = ::GetWindowLongPtrW(location, GWL_STYLE);
    const LONG_PTR wanted = usable ? (style | SS_PATHELLIPSIS) : (style & ~static_cast<LONG_PTR>(SS_PATHELLIPSIS));
    if (wanted != style) {
        ::SetWindowLongPtrW(location, GWL_STYLE, wanted);
        ::InvalidateRect(location, nullptr, TRUE);
    }
    SetText(location, DataLocationText(storage::DataFolderPath(), usable));
    if (FillProtectionNote(section)) {
        Layout();
    }
}

void SettingsWindow::ReloadControls() {
    SetCheck(kClickNormal, !Settings().reverseClick);
    SetCheck(kClickReversed, Settings().reverseClick);
    for (const Option& option : kOptions) {
        SetCheck(option.id, Settings().*option.field);
    }
    SetCheck(kAutostart, app::IsAutostartEnabled());
    RefreshRows();
    RefreshProtection();
}

void SettingsWindow::Layout() {
    const UINT dpi = fonts.dpi();
    const auto measure = [this, dpi](int id) {
        return ui::MeasureRichNote(::GetDlgItem(hwnd, id), NoteWidth(id, dpi)) + 2;
    };
    SettingsLayout next = LayoutSettings(
        dpi, {measure(kHotkeyNote), measure(kCopyOnlyNote), measure(kProtectionNote), measure(kBackupNote)});
    // Only what changed place moves (the controls are made where the first layout puts them; a note that grows
    // moves what lies below it), in one deferred move: moved one by one, each would be redrawn on its own.
    std::vector<ControlPlace> moved;
    for (const ControlPlace& place : next.places) {
        const ControlPlace* before = PlaceOf(layout, place.id);
        if (!before || !SamePlace(*before, place)) {
            moved.push_back(place);
        }
    }
    const bool separatorsMoved =
        next.leftSeparators != layout.leftSeparators || next.rightSeparators != layout.rightSeparators;
    layout = std::move(next);
    HDWP moves = moved.empty() ? nullptr : ::BeginDeferWindowPos(static_cast<int>(moved.size()));
    for (const ControlPlace& place : moved) {
        if (moves) {
            moves = ::DeferWindowPos(moves, ::GetDlgItem(hwnd, place.id), nullptr, place.x, place.y, place.width,
                                     place.height, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        if (!moves) {
            ui::MoveControl(hwnd, place.id, place.x, place.y, place.width, place.height);
        }
    }
    if (moves) {
        ::EndDeferWindowPos(moves);
    }
    RECT window{};
    ::GetWindowRect(hwnd, &window);
    const SIZE size = ui::WindowSizeForClient(layout.clientWidth, layout.clientHeight, kStyle, 0, dpi);
    const RECT wanted = ui::ClampToWorkArea({window.left, window.top, window.left + size.cx, window.top + size.cy});
    const bool resized = !::EqualRect(&window, &wanted);
    if (resized) {
        ::SetWindowPos(hwnd, nullptr, wanted.left, wanted.top, wanted.right - wanted.left, wanted.bottom - wanted.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (!moved.empty() || separatorsMoved || resized) {
        ::InvalidateRect(hwnd, nullptr, TRUE);
    }
}

void SettingsWindow::Paint() {
    PAINTSTRUCT paint{};
    HDC dc = ::BeginPaint(hwnd, &paint);
    const UINT dpi = fonts.dpi();
    const auto S = [dpi](int v) { return ui::Scale(v, dpi); };
    const int thickness = SeparatorThickness(dpi);
    for (int y : layout.leftSeparators) {
        RECT bar{S(16), y, S(486), y + thickness};
        ::FillRect(dc, &bar, ::GetSysColorBrush(COLOR_GRAYTEXT));
    }
    for (int y : layout.rightSeparators) {
        RECT bar{S(510), y, S(944), y + thickness};
        ::FillRect(dc, &bar, ::GetSysColorBrush(COLOR_GRAYTEXT));
    }
    RECT client{};
    ::GetClientRect(hwnd, &client);
    RECT line{S(498), S(12), S(498) + 1, client.bottom - S(54)};
    ::FillRect(dc, &line, ::GetSysColorBrush(COLOR_BTNSHADOW));
    ::EndPaint(hwnd, &paint);
}

LRESULT SettingsWindow::OnCtlColorStatic(HDC dc, HWND control) {
    const int id = ::GetDlgCtrlID(control);
    bool red = (id == kHotkeyStatus && statusRed) || (id == kLocalStatus && localStatusRed);
    for (int r = 0; r < kGlobalRowCount; ++r) {
        red = red || (id == kRowIds[r].status && rowRed[r]);
    }
    if (red) {
        ::SetTextColor(dc, kFailureColor);
    }
    ::SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
}

void SettingsWindow::StartCapture(int row) {
    if (captureRow != 0) {
        return;
    }
    const int line = StatusLineOf(row);
    if (!hotkeys::BeginWindowCapture(hwnd)) {
        SetLine(line, kCaptureStartFailed, true);
        return;
    }
    captureRow = row;
    SetLine(line, u"", false);
    RefreshRows();
}

void SettingsWindow::EndCapture(bool apply, uint32_t vk, uint32_t mods) {
    const int row = captureRow;
    if (row == 0) {
        return;
    }
    captureRow = 0;
    hotkeys::EndWindowCapture(hwnd);
    const int line = StatusLineOf(row);
    if (!apply) {
        SetLine(line, kCaptureCancelled, false);
        RefreshRows();
    } else {
        std::u16string message;
        const bool local = row == kPaletteLocalRow + 1;
        const bool ok = local ? hotkeys::ChangePaletteTopmostKey(mods, vk, message)
                              : hotkeys::ChangeHotkey(kRowFunctions[row - 1], mods, vk, message);
        SetLine(line, message, !ok);
        if (ok || !local) {
            AfterHotkeyChange();
        } else {
            RefreshRows();
        }
    }
    // The row's buttons were disabled while the capture ran, which left the keyboard focus nowhere.
    if (::GetActiveWindow() == hwnd) {
        ::SetFocus(::GetDlgItem(hwnd, kRowIds[row - 1].change));
    }
}

void SettingsWindow::CancelCapture() {
    EndCapture(false, 0, 0);
}

void SettingsWindow::AfterHotkeyChange() {
    RefreshRows();
    app::RefreshHelpWindow();
    app::RefreshMiniToolsWindow();
}

void SettingsWindow::OnRowButton(int row, int which) {
    if (which == kRowIds[row].change) {
        StartCapture(row + 1);
        return;
    }
    std::u16string message;
    if (row == kPaletteLocalRow) {
        const hotkeys::KeyCombo combo = which == kRowIds[row].reset ? kDefaultPaletteLocal : hotkeys::KeyCombo{};
        const bool ok = hotkeys::ChangePaletteTopmostKey(combo.mods, combo.vk, message);
        SetLine(kLocalStatus, message, !ok);
        ok ? AfterHotkeyChange() : RefreshRows();
        return;
    }
    const int function = kRowFunctions[row];
    const bool ok = which == kRowIds[row].reset ? hotkeys::ResetHotkeyToDefault(function, message)
                                                : hotkeys::ChangeHotkey(function, 0, 0, message);
    SetLine(kHotkeyStatus, message, !ok);
    AfterHotkeyChange();
}

void SettingsWindow::OnOption(int id) {
    std::u16string message;
    const SaveFunction save = [](std::u16string& m) { return storage::SaveSettings(m); };
    if (id == kClickNormal || id == kClickReversed) {
        const OptionResult result = ApplyOption(Settings().reverseClick, Checked(kClickReversed), save, message);
        if (result == OptionResult::kSaved) {
            app::ShowPaletteClickHint();
        } else if (result == OptionResult::kRolledBack) {
            SetCheck(kClickNormal, !Settings().reverseClick);
            SetCheck(kClickReversed, Settings().reverseClick);
            storage::ReportSettingsSaveFailure(hwnd, kClickAttempted, message);
        }
        return;
    }
    for (const Option& option : kOptions) {
        if (option.id != id) {
            continue;
        }
        const OptionResult result = ApplyOption(Settings().*option.field, Checked(id), save, message);
        if (result == OptionResult::kRolledBack) {
            SetCheck(id, Settings().*option.field);
            storage::ReportSettingsSaveFailure(hwnd, option.attempted, message);
        } else if (result == OptionResult::kSaved && id == kTrayStart) {
            app::RefreshHelpWindow();
        }
    }
}

void SettingsWindow::OnPasswordButton(int id) {
    security::PasswordMode mode = security::PasswordMode::kEnable;
    const char16_t* done = u"비밀번호 보호를 켰습니다. 기호·텍스트 대치 파일을 새 비밀번호로 다시 암호화했습니다.";
    if (id == kChangePassword) {
        mode = security::PasswordMode::kChange;
        done = u"비밀번호를 바꾸고 두 파일을 새 비밀번호로 다시 암호화했습니다.";
    } else if (id == kDisablePassword) {
        mode = security::PasswordMode::kDisable;
        done = u"비밀번호 보호를 껐습니다. 기본 암호화로 다시 저장했습니다.";
    }
    if (security::AskPassword(hwnd, mode, security::UnlockReason::kPalette)) {
        security::RefreshAfterUnlock();
        RefreshProtection();
        ::MessageBoxW(hwnd, reinterpret_cast<const wchar_t*>(done), L"파로민", MB_ICONINFORMATION);
    }
    if (hwnd) {
        RefreshProtection();
    }
}

void SettingsWindow::OnAutostart() {
    const bool wanted = Checked(kAutostart);
    (void)app::SetAutostart(wanted);
    // What the registry says now is what is in force, whatever the write reported.
    const bool actual = app::IsAutostartEnabled();
    SetCheck(kAutostart, actual);
    if (actual != wanted) {
        ::MessageBoxW(hwnd, L"시작 실행 설정을 바꾸지 못했습니다.", L"파로민", MB_ICONERROR);
    }
}

void SettingsWindow::OnCommand(int id, int code) {
    for (int r = 0; r < kRowCount; ++r) {
        const RowIds& ids = kRowIds[r];
        if (id == ids.change || id == ids.reset || id == ids.clear) {
            if (code == BN_CLICKED) {
                OnRowButton(r, id);
            }
            return;
        }
    }
    if (code != BN_CLICKED) {
        return;
    }
    switch (id) {
        case kClickNormal:
        case kClickReversed:
        case kAutoClose:
        case kCopyOnly:
        case kTrayStart:
            OnOption(id);
            break;
        case kEnablePassword:
        case kChangePassword:
        case kDisablePassword:
            OnPasswordButton(id);
            break;
        case kOpenFolder:
            if (!app::ShellOpen(hwnd, storage::DataFolderPath())) {
                ::MessageBoxW(hwnd, L"data 폴더를 열지 못했습니다.", L"파로민", MB_ICONWARNING);
            }
            break;
        case kBackup:
            app::RunBackup(hwnd);
            if (hwnd) {
                RefreshProtection();
            }
            break;
        case kRestore:
            app::RunRestore(hwnd);
            if (hwnd) {
                ReloadControls();
                WriteSummary();
            }
            break;
        case kAutostart:
            OnAutostart();
            break;
        case kCloseButton:
            // During a capture "닫기" (and Esc through the dialog keys) only ends the capture.
            if (captureRow != 0) {
                CancelCapture();
            } else {
                ::DestroyWindow(hwnd);
            }
            break;
        default:
            break;
    }
}

LRESULT SettingsWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            CreateControls();
            ApplyFonts();
            FillNotes();
            ReloadControls();
            WriteSummary();
            Layout();
            ui::AddNavigationWindow(hwnd);
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                CancelCapture();
            } else if (captureRow == 0) {
                RefreshProtection();
                RefreshRows();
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
        case WM_PAINT:
            Paint();
            return 0;
        case WM_CTLCOLORSTATIC:
            return OnCtlColorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        case WM_COMMAND:
            OnCommand(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_DPICHANGED: {
            fonts.Build(HIWORD(wParam));
            ApplyFonts();
            FillNotes();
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

void SettingsWindow::OnNcDestroy() {
    if (g_window == this) {
        g_window = nullptr;
    }
    ReleaseSelf();
}

void OpenSettings() {
    if (g_window) {
        ui::BringToFront(g_window->hwnd);
        return;
    }
    auto* window = new SettingsWindow();
    if (!window->Create()) {
        delete window;
        return;
    }
    g_window = window;
    ::ShowWindow(window->hwnd, SW_SHOW);
    ui::ForceForeground(window->hwnd);
}

void DestroySettingsWindow() {
    if (g_window && g_window->hwnd) {
        ::DestroyWindow(g_window->hwnd);
    }
}

SettingsWindow* CurrentSettingsWindow() {
    return g_window;
}

}  // namespace prm::settingsui

namespace prm::app {

void OpenSettingsWindow() {
    settingsui::OpenSettings();
}

void DestroySettingsAndHelpWindows() {
    settingsui::DestroySettingsWindow();
    help::DestroyHelpWindow();
}

}  // namespace prm::app
