#include "snippets/manager_window_win.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>

#include "app/entry_points_win.h"
#include "base/secure_wipe.h"
#include "base/wide_win.h"
#include "expander/conflicts.h"
#include "expander/expander_win.h"
#include "expander/snippet_payload.h"
#include "security/password_dialog_win.h"
#include "security/vault_state.h"
#include "snippets/manager_private_win.h"
#include "snippets/manager_texts.h"
#include "storage/settings_file.h"
#include "ui/catch_all.h"
#include "ui/dpi_win.h"
#include "ui/foreground_win.h"
#include "ui/navigation_win.h"
#include "ui/rich_note_win.h"

namespace prm::snippets {

namespace {

ManagerWindow* g_window = nullptr;
// The unlock on opening pumps messages; a second open request meanwhile must not open a second window.
bool g_opening = false;

constexpr DWORD kStyle = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr int kRed = RGB(200, 0, 0);

constexpr char16_t kListNoteText[] =
    u"드래그: 순서 변경 · Ctrl+클릭: 개별 선택 · Shift+클릭: 범위 선택\nDelete 또는 Alt+D: 선택한 항목을 확인 없이 "
    u"삭제";

std::vector<ui::RichNoteRun> StorageNoteRuns() {
    return {
        {u"저장: 약어·설명·본문과 한/영 대응 설정은 프로그램 폴더의 data\\snippets.dat에 함께 암호화해 저장합니다. "
         u"그러나 이 프로그램만 있으면 누구나 볼 수 있기에, ",
         ui::kSystemTextColor},
        {u"남에게 보여주고 싶지 않은 정보를 약어 대치로 활용하려 한다면 설정에서 비밀번호 보호를 켜주세요.", kRed},
        {u"\n비밀번호 없이는 설명·본문을 열 수 없습니다. 비밀번호를 설정하면 텍스트 대치 기능을 실행 후 처음 사용할 "
         u"때 비밀번호를 묻게됩니다.",
         ui::kSystemTextColor},
    };
}

LRESULT CALLBACK ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* window = reinterpret_cast<ManagerWindow*>(data);
    LRESULT result = 0;
    const bool consumed = ui::CatchAll(false, [&] { return window->OnListMessage(message, wParam, lParam, result); });
    if (consumed) {
        return result;
    }
    if (message == WM_NCDESTROY) {
        ::RemoveWindowSubclass(list, ListProc, 1);
    }
    return ::DefSubclassProc(list, message, wParam, lParam);
}

bool ManagerKeys(HWND window, const MSG& message) {
    return g_window && g_window->hwnd == window && g_window->OnKey(message);
}

}  // namespace

ManagerWindow::~ManagerWindow() = default;

int ManagerWindow::Scaled(int value) const {
    return ui::Scale(value, fonts.dpi() ? fonts.dpi() : 96);
}

bool ManagerWindow::Create() {
    POINT cursor{};
    ::GetCursorPos(&cursor);
    const UINT dpi = ui::DpiForPoint(cursor);
    fonts.Build(dpi);
    const SIZE size = ui::WindowSizeForClient(ui::Scale(800, dpi), ui::Scale(700, dpi), kStyle, 0, dpi);
    const RECT rect = ui::CenterRect(size.cx, size.cy, nullptr);
    return ui::CreateTopLevel(this, std::u16string(text::kTitle), kStyle, 0, rect.left, rect.top,
                              rect.right - rect.left, rect.bottom - rect.top, nullptr) != nullptr;
}

void ManagerWindow::CreateControls() {
    const storage::AppSettings& settings = storage::CurrentSettings();
    const auto make = [this](const wchar_t* cls, const std::u16string& label, DWORD style, int id, DWORD ex = 0) {
        return ui::CreateControl(hwnd, cls, label, style, id, ex | WS_EX_NOPARENTNOTIFY);
    };
    make(L"STATIC", u"동작 옵션 (모든 약어에 적용)", SS_NOPREFIX, kOptionsLabel);
    make(L"BUTTON", u"연속적인 키입력이 아닌, 약어와 일치하면 텍스트 대치 동작",
         BS_AUTOCHECKBOX | BS_MULTILINE | WS_TABSTOP, kTextMatchBox);
    make(L"BUTTON", u"대소문자 무시", BS_AUTOCHECKBOX | WS_TABSTOP, kIgnoreCaseBox);
    ::CheckDlgButton(hwnd, kTextMatchBox, settings.snippetTextMatch ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(hwnd, kIgnoreCaseBox, settings.snippetIgnoreCase ? BST_CHECKED : BST_UNCHECKED);
    ui::CreateRichNote(hwnd, kTextMatchNote);
    ui::CreateRichNote(hwnd, kIgnoreCaseNote);

    make(L"STATIC", text::CountLabel(0), SS_NOPREFIX, kCountLabel);
    make(L"STATIC", u"약어", SS_NOPREFIX, kAbbrevHeader);
    make(L"STATIC", u"설명", SS_NOPREFIX, kDescriptionHeader);
    // No data per row: the rows are the working list, drawn when they come into view.
    HWND list = make(
        L"LISTBOX", u"",
        LBS_OWNERDRAWFIXED | LBS_NODATA | LBS_EXTENDEDSEL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP,
        kList, WS_EX_CLIENTEDGE);
    ::SetWindowSubclass(list, ListProc, 1, reinterpret_cast<DWORD_PTR>(this));
    ui::CreateRichNote(hwnd, kListNote);

    make(L"STATIC", u"약어 (공백 없이, 2글자 이상. @·# 등 어떤 글자로 시작해도 됩니다)", SS_NOPREFIX, kAbbrevLabel);
    make(L"EDIT", u"", ES_AUTOHSCROLL | WS_TABSTOP, kAbbrevEdit, WS_EX_CLIENTEDGE);
    make(L"BUTTON", u"한/영 입력 상태에 관계없이 동작 (두벌식 같은 키 배열의 한글·영문 표기)",
         BS_AUTOCHECKBOX | WS_TABSTOP, kMappingBox);
    make(L"STATIC", u"", SS_NOPREFIX | SS_ENDELLIPSIS, kInputLine);
    HWND multi = make(L"STATIC", u"", SS_NOPREFIX | SS_ENDELLIPSIS, kMultiLine);
    ::ShowWindow(multi, SW_HIDE);
    make(L"STATIC", u"설명 (선택, 목록에서 약어 내용을 쉽게 알아보기 위해 메모)", SS_NOPREFIX, kDescriptionLabel);
    make(L"EDIT", u"", ES_AUTOHSCROLL | WS_TABSTOP, kDescriptionEdit, WS_EX_CLIENTEDGE);
    make(L"STATIC", u"본문 (여러 줄, 들여쓰기·끝 공백 그대로 입력됨)", SS_NOPREFIX, kBodyLabel);
    HWND body = make(L"EDIT", u"", ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP, kBodyEdit,
                     WS_EX_CLIENTEDGE);
    // One unit over the longest body a save accepts: a longer paste still arrives whole enough to be refused with
    // a reason instead of being cut without a word (EN_MAXTEXT says so too).
    ::SendMessageW(body, EM_SETLIMITTEXT, expander::kMaxBodyUnits + 1, 0);

    make(L"BUTTON", u"저장(&S)", BS_PUSHBUTTON | WS_TABSTOP, kSaveButton);
    make(L"BUTTON", u"삭제", BS_PUSHBUTTON | WS_TABSTOP, kDeleteButton);
    make(L"BUTTON", u"새로 입력(&N)", BS_PUSHBUTTON | WS_TABSTOP, kNewButton);
    make(L"STATIC", u"", SS_NOPREFIX | SS_ENDELLIPSIS, kStatusLine);
    HWND archive = make(L"BUTTON", u"손상 파일 보관 후 새로 시작", BS_PUSHBUTTON | WS_TABSTOP, kArchiveButton);
    ::ShowWindow(archive, SW_HIDE);
    ui::CreateRichNote(hwnd, kStorageNote);
}

void ManagerWindow::ApplyFonts() {
    const HFONT text = fonts.Get(ui::FontRole::kText);
    const HFONT small = fonts.Get(ui::FontRole::kSmallText);
    ui::SetFontOnChildren(hwnd, text);
    for (const int id : {kAbbrevHeader, kDescriptionHeader}) {
        ::SendMessageW(Item(id), WM_SETFONT, reinterpret_cast<WPARAM>(small), FALSE);
    }
    ui::SetRichNoteRuns(Item(kTextMatchNote),
                        {{u"입력 기록이 끊겼어도, 입력·삭제 후 커서 앞의 실제 약어가 일치하면 대치합니다."}}, small);
    ui::SetRichNoteRuns(Item(kIgnoreCaseNote), {{u"영문 약어의 대문자와 소문자를 같은 것으로 인식합니다."}}, small);
    ui::SetRichNoteRuns(Item(kListNote), {{kListNoteText}}, text);
    ui::SetRichNoteRuns(Item(kStorageNote), StorageNoteRuns(), text);
    ::SendMessageW(Item(kList), LB_SETITEMHEIGHT, 0, Scaled(22));
}

void ManagerWindow::Layout() {
    RECT client{};
    ::GetClientRect(hwnd, &client);
    const int width = client.right;
    const int height = client.bottom;
    const int m = Scaled(12);
    const int gap = Scaled(6);
    const int line = Scaled(20);
    const int editHeight = Scaled(24);
    const int inner = std::max(0, width - 2 * m);
    const auto place = [this](int id, int x, int y, int w, int h) {
        ::SetWindowPos(Item(id), nullptr, x, y, std::max(0, w), std::max(0, h), SWP_NOZORDER | SWP_NOACTIVATE);
    };

    // Options.
    int y = m;
    place(kOptionsLabel, m, y, inner, line);
    y += line + Scaled(2);
    const int half = (inner - m) / 2;
    const int boxHeight = Scaled(34);
    place(kTextMatchBox, m, y, half, boxHeight);
    place(kIgnoreCaseBox, m + half + m, y, half, boxHeight);
    y += boxHeight;
    const int noteHeight =
        std::max(ui::MeasureRichNote(Item(kTextMatchNote), half), ui::MeasureRichNote(Item(kIgnoreCaseNote), half));
    place(kTextMatchNote, m, y, half, noteHeight);
    place(kIgnoreCaseNote, m + half + m, y, half, noteHeight);
    y += noteHeight + m;

    // From the bottom: the storage note, the status line, the buttons.
    const int storageHeight = ui::MeasureRichNote(Item(kStorageNote), inner);
    const int storageTop = height - m - storageHeight;
    place(kStorageNote, m, storageTop, inner, storageHeight);
    const int statusHeight = Scaled(22);
    const int statusTop = storageTop - gap - std::max(statusHeight, archiveShown ? Scaled(28) : 0);
    const int archiveWidth = Scaled(214);
    place(kStatusLine, m, statusTop + (archiveShown ? Scaled(3) : 0), archiveShown ? inner - Scaled(220) : inner,
          statusHeight);
    place(kArchiveButton, m + inner - archiveWidth, statusTop, archiveWidth, Scaled(28));
    const int buttonHeight = Scaled(30);
    const int buttonTop = statusTop - gap - buttonHeight;

    // Left column.
    const int leftWidth = Scaled(290);
    place(kCountLabel, m, y, leftWidth, line);
    const int headerTop = y + line + Scaled(2);
    const int listNoteHeight = ui::MeasureRichNote(Item(kListNote), leftWidth);
    const int listTop = headerTop + line;
    const int listBottom = buttonTop + buttonHeight - listNoteHeight - gap;
    place(kList, m, listTop, leftWidth, listBottom - listTop);
    place(kListNote, m, listBottom + gap, leftWidth, listNoteHeight);
    RECT listClient{};
    ::GetClientRect(Item(kList), &listClient);
    const int boundary = listClient.right * 44 / 100;
    place(kAbbrevHeader, m + Scaled(6), headerTop, boundary - Scaled(4), line);
    place(kDescriptionHeader, m + boundary + Scaled(6), headerTop, leftWidth - boundary - Scaled(6), line);

    // Right column.
    const int rx = m + leftWidth + m;
    const int rw = std::max(0, width - m - rx);
    int ry = y;
    place(kAbbrevLabel, rx, ry, rw, line);
    ry += line + Scaled(2);
    place(kAbbrevEdit, rx, ry, rw, editHeight);
    ry += editHeight + Scaled(4);
    place(kMappingBox, rx, ry, rw, Scaled(22));
    ry += Scaled(22);
    place(kInputLine, rx, ry, rw, line);
    place(kMultiLine, rx, ry, rw, line);
    ry += line + Scaled(6);
    place(kDescriptionLabel, rx, ry, rw, line);
    ry += line + Scaled(2);
    place(kDescriptionEdit, rx, ry, rw, editHeight);
    ry += editHeight + Scaled(6);
    place(kBodyLabel, rx, ry, rw, line);
    ry += line + Scaled(2);
    place(kBodyEdit, rx, ry, rw, buttonTop - gap - ry);

    place(kSaveButton, rx, buttonTop, Scaled(84), buttonHeight);
    place(kDeleteButton, rx + Scaled(84) + gap, buttonTop, Scaled(84), buttonHeight);
    place(kNewButton, width - m - Scaled(100), buttonTop, Scaled(100), buttonHeight);
    ::InvalidateRect(hwnd, nullptr, TRUE);
}

void ManagerWindow::OnCreate() {
    CreateControls();
    ApplyFonts();
    ui::AddNavigationWindow(hwnd, ManagerKeys);
    ui::SetFirstFocus(hwnd, Item(kAbbrevEdit));

    // Measured here, after the opening's unlock and reload: only a list still unread now blocks saving.
    const bool loadFailed = expander::ExpanderLoadFailed();
    notLoadedAtOpen = loadFailed || expander::ExpanderLocked() || security::CurrentVault().IsLocked();
    archiveShown = loadFailed;
    ::ShowWindow(Item(kArchiveButton), archiveShown ? SW_SHOW : SW_HIDE);

    // The expander's list is immutable and shared: the window edits copies of it and replaces it on every save.
    workingList = expander::ExpanderSnippets();
    entryIds = NumberEntries(Working().size());
    nextEntryId = Working().size() + 1;
    // The running set's held entries are this list's conflict mask when it was built from this very list with the
    // current case setting; computing every entry's forms again would be most of the opening's cost.
    const auto installed = expander::InstalledRuleSet();
    const bool current = installed && !installed->locked && installed->snippets == workingList &&
                         installed->ignoreCase == storage::CurrentSettings().snippetIgnoreCase;
    FillList(current ? &installed->heldMask : nullptr);
    ClearEditor();
    Layout();
    SetStatus(loadFailed ? text::kLoadFailedStatus : text::kReadyStatus);
    if (const size_t held = HeldCount(); held > 0 && !loadFailed) {
        SetStatus(text::HeldStatus(held));
    }
}

void ManagerWindow::OnDpiChanged(UINT dpi, const RECT& suggested) {
    fonts.Build(dpi);
    ApplyFonts();
    ui::MoveToSuggestedRect(hwnd, suggested);
    Layout();
}

void ManagerWindow::OnMeasureItem(MEASUREITEMSTRUCT& item) const {
    if (item.CtlID == kList) {
        item.itemHeight = static_cast<UINT>(Scaled(22));
    }
}

void ManagerWindow::OnDrawItem(const DRAWITEMSTRUCT& item) {
    if (item.CtlID != kList) {
        return;
    }
    HDC dc = item.hDC;
    RECT row = item.rcItem;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    ::FillRect(dc, &row, ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    if (item.itemID < Working().size()) {
        const size_t index = item.itemID;
        const expander::Snippet& entry = Working()[index];
        const bool held = Held(index);
        const int boundary = row.left + (row.right - row.left) * 44 / 100;
        const HGDIOBJ oldFont = ::SelectObject(dc, fonts.Get(ui::FontRole::kText));
        ::SetBkMode(dc, TRANSPARENT);
        constexpr UINT kFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;

        ::SetTextColor(dc, selected ? ::GetSysColor(COLOR_HIGHLIGHTTEXT)
                           : held   ? kRed
                                    : ::GetSysColor(COLOR_WINDOWTEXT));
        RECT left{row.left + Scaled(4), row.top, boundary - Scaled(2), row.bottom};
        ::DrawTextW(dc, base::Wide(entry.abbreviation), static_cast<int>(entry.abbreviation.size()), &left, kFormat);

        RECT rule{boundary, row.top + Scaled(3), boundary + 1, row.bottom - Scaled(3)};
        ::FillRect(dc, &rule, ::GetSysColorBrush(selected ? COLOR_HIGHLIGHTTEXT : COLOR_BTNSHADOW));

        std::u16string description = text::RowDescription(entry.description, held);
        ::SetTextColor(dc, selected ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : held ? kRed : ::GetSysColor(COLOR_GRAYTEXT));
        RECT right{boundary + Scaled(4), row.top, row.right - Scaled(4), row.bottom};
        ::DrawTextW(dc, base::Wide(description), static_cast<int>(description.size()), &right, kFormat);
        base::WipeString(description);
        ::SelectObject(dc, oldFont);
    }
    if (item.itemState & ODS_FOCUS) {
        ::DrawFocusRect(dc, &row);
    }
}

void ManagerWindow::OnCommand(int id, int code) {
    switch (id) {
        case kList:
            if (code == LBN_SELCHANGE) {
                OnSelectionNotified();
            }
            break;
        case kAbbrevEdit:
            if (code == EN_CHANGE) {
                OnAbbreviationChanged();
            }
            break;
        case kBodyEdit:
            if (code == EN_MAXTEXT) {
                SetStatus(u"저장하지 않음: 본문은 4194304자 이하로 입력하세요.");
                ::MessageBeep(MB_ICONWARNING);
            }
            break;
        case kMappingBox:
            if (code == BN_CLICKED) {
                mappingTouched = true;
                RefreshInputLine();
            }
            break;
        case kTextMatchBox:
        case kIgnoreCaseBox:
            if (code == BN_CLICKED) {
                OnOption(id);
            }
            break;
        case kSaveButton:
            (void)SaveEditor();
            break;
        case kDeleteButton:
            DeleteSelection();
            break;
        case kNewButton:
            OnNew();
            break;
        case kArchiveButton:
            OnArchiveButton();
            break;
        case IDCANCEL:
            ::PostMessageW(hwnd, WM_CLOSE, 0, 0);
            break;
        default:
            break;
    }
}

LRESULT ManagerWindow::OnQueryEndSession(LPARAM lParam) {
    const bool critical = (lParam & ENDSESSION_CRITICAL) != 0;
    if (DecideEndSession(critical, EditorIsDirtyNow()) == EndSessionAnswer::kAllow) {
        if (shutdownBlocked) {
            ::ShutdownBlockReasonDestroy(hwnd);
            shutdownBlocked = false;
        }
        return TRUE;
    }
    // Wine has no block reasons; the refusal below stands on its own.
    shutdownBlocked = ::ShutdownBlockReasonCreate(hwnd, base::Wide(std::u16string(text::kBlockReason))) != FALSE;
    if (::IsIconic(hwnd)) {
        ::ShowWindow(hwnd, SW_RESTORE);
    }
    SetStatus(text::kEndSessionStatus);
    return FALSE;
}

void ManagerWindow::OnClose() {
    CancelDrag(text::kReasonClosing);
    if (ConfirmLeaveEdit(hwnd)) {
        ::DestroyWindow(hwnd);
    }
}

LRESULT ManagerWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            OnCreate();
            return 0;
        case WM_SIZE:
            if (wParam != SIZE_MINIMIZED) {
                Layout();
            }
            return 0;
        case WM_GETMINMAXINFO: {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            const UINT dpi = fonts.dpi() ? fonts.dpi() : 96;
            const SIZE minimum = ui::WindowSizeForClient(ui::Scale(720, dpi), ui::Scale(660, dpi), kStyle, 0, dpi);
            info->ptMinTrackSize = {minimum.cx, minimum.cy};
            return 0;
        }
        case WM_DPICHANGED:
            OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_MEASUREITEM:
            OnMeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_DRAWITEM:
            OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_CTLCOLORSTATIC:
            if (reinterpret_cast<HWND>(lParam) == Item(kStatusLine) && statusIsFailure) {
                HDC dc = reinterpret_cast<HDC>(wParam);
                ::SetTextColor(dc, RGB(139, 0, 0));
                ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
                return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
            }
            break;
        case WM_COMMAND:
            OnCommand(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_TIMER:
            if (wParam == kSelectionRetryTimer) {
                ::KillTimer(hwnd, kSelectionRetryTimer);
                OnSelectionMessage();
            } else if (wParam == kAutoScrollTimer) {
                OnScrollTimer();
            }
            return 0;
        case kSelectionMessage:
            OnSelectionMessage();
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE && drag.pressed) {
                CancelDrag(text::kReasonDeactivated);
            }
            ui::RestoreFocusOnActivate(hwnd, LOWORD(wParam) != WA_INACTIVE);
            return 0;
        case WM_CANCELMODE:
            CancelDrag(text::kReasonCancelMode);
            break;
        case WM_QUERYENDSESSION:
            return OnQueryEndSession(lParam);
        case WM_ENDSESSION:
            if (!wParam && shutdownBlocked) {
                ::ShutdownBlockReasonDestroy(hwnd);
                shutdownBlocked = false;
            }
            return 0;
        case WM_CLOSE:
            OnClose();
            return 0;
        case WM_DESTROY:
            CancelDrag(text::kReasonClosing);
            ::KillTimer(hwnd, kSelectionRetryTimer);
            if (shutdownBlocked) {
                ::ShutdownBlockReasonDestroy(hwnd);
                shutdownBlocked = false;
            }
            ui::RemoveNavigationWindow(hwnd);
            return 0;
        default:
            break;
    }
    return WindowBase::HandleMessage(message, wParam, lParam);
}

void ManagerWindow::OnNcDestroy() {
    // The object may outlive the window for a moment (a prompt still on the stack); the texts go now.
    workingList.reset();
    entryIds.clear();
    loaded = EditorValues();
    if (g_window == this) {
        g_window = nullptr;
    }
    ReleaseSelf();
}

ManagerWindow* OpenManagerObject() {
    return g_window;
}

void OpenManager() {
    if (g_window) {
        ui::BringToFront(g_window->hwnd);
        return;
    }
    if (g_opening) {
        return;
    }
    g_opening = true;
    bool proceed = true;
    if (security::CurrentVault().IsLocked()) {
        proceed =
            security::AskPassword(nullptr, security::PasswordMode::kUnlock, security::UnlockReason::kSnippetManager);
    }
    if (proceed && (expander::ExpanderLocked() || expander::ExpanderLoadFailed())) {
        (void)expander::ReloadExpander();
    }
    g_opening = false;
    if (!proceed || g_window) {
        return;
    }
    auto* window = new ManagerWindow();
    if (!window->Create()) {
        delete window;
        return;
    }
    g_window = window;
    ::ShowWindow(window->hwnd, SW_SHOW);
    ui::ForceForeground(window->hwnd);
    ::SetFocus(::GetDlgItem(window->hwnd, kAbbrevEdit));
}

void CloseManager() {
    if (g_window && g_window->hwnd) {
        ::DestroyWindow(g_window->hwnd);
    }
}

bool ManagerMayClose(HWND owner) {
    ManagerWindow* window = g_window;
    if (!window || !window->hwnd) {
        return true;
    }
    // Held across the prompt: the window may be destroyed meanwhile, and the object goes only afterwards.
    ++window->refCount;
    const bool agreed = window->ConfirmLeaveEdit(owner ? owner : window->hwnd);
    if (--window->refCount <= 0 && window->deletePending) {
        delete window;
    }
    return agreed;
}

}  // namespace prm::snippets

namespace prm::app {

void OpenSnippetManager() {
    snippets::OpenManager();
}

void CloseSnippetManager() {
    snippets::CloseManager();
}

bool SnippetManagerMayClose() {
    return snippets::ManagerMayClose(nullptr);
}

}  // namespace prm::app
