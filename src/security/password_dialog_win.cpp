#include "security/password_dialog_win.h"

#include <windows.h>

#include "base/wide_win.h"
#include "expander/expander_win.h"
#include "palette/palette_store.h"
#include "palette/palette_window_win.h"
#include "security/password_dialog_logic.h"
#include "security/secure_buffer.h"
#include "security/vault_password.h"
#include "security/vault_state.h"
#include "storage/file_system_win.h"
#include "ui/dpi_win.h"
#include "ui/font_set_win.h"
#include "ui/foreground_win.h"
#include "ui/modal_loop_win.h"
#include "ui/window_base_win.h"

namespace prm::security {

namespace {

constexpr int kDescription = 10;
constexpr int kStatus = 17;
constexpr int FieldLabelId(int field) {
    return 11 + 2 * field;
}
constexpr int FieldEditId(int field) {
    return 12 + 2 * field;
}
constexpr COLORREF kErrorColor = RGB(192, 0, 0);
constexpr COLORREF kProgressColor = RGB(0, 90, 160);

bool g_passwordDialogOpen = false;
HWND g_passwordDialog = nullptr;

// Reads an edit straight into a wiping string, so no other copy of the password is left behind.
void ReadEdit(HWND edit, SecureString& out) {
    out.Clear();
    const int length = ::GetWindowTextLengthW(edit);
    if (length <= 0) {
        return;
    }
    std::u16string& raw = out.Raw();
    raw.assign(static_cast<size_t>(length) + 1, u'\0');
    const int read = ::GetWindowTextW(edit, reinterpret_cast<wchar_t*>(raw.data()), length + 1);
    raw.resize(read > 0 ? static_cast<size_t>(read) : 0);
}

class PasswordDialog final : public ui::WindowBase {
public:
    PasswordDialog(int mode, int reason) : mode_(mode), shape_(PasswordDialogShapeFor(mode, reason)) {}

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    [[nodiscard]] bool Run(HWND owner, const std::u16string& customTitle, const std::u16string& customText);

    PasswordCheck check;  // mode 4
    HWND returnTo = nullptr;
    bool foregroundReturned = false;
    bool result = false;
    bool done = false;

private:
    void OnCreate();
    void OnOk();
    void End(bool success);
    void SetStatus(std::u16string_view text, bool error);
    void EmptyEdits();
    [[nodiscard]] HWND Edit(int field) const { return ::GetDlgItem(hwnd, FieldEditId(field)); }
    [[nodiscard]] bool RunOperation(const SecureString (&typed)[3], std::u16string& message);

    int mode_;
    PasswordDialogShape shape_;
    ui::FontSet fonts_;
    bool statusError_ = true;
    HWND rememberedFocus_ = nullptr;
};

void PasswordDialog::OnCreate() {
    const UINT dpi = fonts_.dpi();
    const auto s = [dpi](int v) { return ui::Scale(v, dpi); };
    ui::CreateControl(hwnd, L"STATIC", shape_.description, SS_NOPREFIX, kDescription);
    ui::MoveControl(hwnd, kDescription, s(16), s(12), s(408), s(shape_.descriptionHeight));
    for (int field = 0; field < shape_.fieldCount; ++field) {
        const int y = PasswordFieldTop(shape_, field);
        ui::CreateControl(hwnd, L"STATIC", shape_.fieldLabels[field], SS_NOPREFIX, FieldLabelId(field));
        ui::CreateControl(hwnd, L"EDIT", u"", ES_PASSWORD | ES_AUTOHSCROLL | WS_TABSTOP, FieldEditId(field),
                          WS_EX_CLIENTEDGE);
        ::SendMessageW(Edit(field), EM_LIMITTEXT, kMaxPasswordLength, 0);
        ui::MoveControl(hwnd, FieldLabelId(field), s(16), s(y), s(408), s(20));
        ui::MoveControl(hwnd, FieldEditId(field), s(16), s(y + 22), s(408), s(26));
    }
    const int statusTop = PasswordStatusTop(shape_);
    ui::CreateControl(hwnd, L"STATIC", u"", SS_NOPREFIX, kStatus);
    ui::MoveControl(hwnd, kStatus, s(16), s(statusTop), s(408), s(24));
    ui::CreateControl(hwnd, L"BUTTON", shape_.okCaption, BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK);
    ui::CreateControl(hwnd, L"BUTTON", u"취소", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL);
    ui::MoveControl(hwnd, IDOK, s(238), s(statusTop + 32), s(92), s(30));
    ui::MoveControl(hwnd, IDCANCEL, s(336), s(statusTop + 32), s(88), s(30));
    ui::SetFontOnChildren(hwnd, fonts_.Get(ui::FontRole::kText));
}

void PasswordDialog::SetStatus(std::u16string_view text, bool error) {
    statusError_ = error;
    ::SetWindowTextW(::GetDlgItem(hwnd, kStatus), base::Wide(std::u16string(text)));
}

void PasswordDialog::EmptyEdits() {
    for (int field = 0; field < shape_.fieldCount; ++field) {
        ::SetWindowTextW(Edit(field), L"");
    }
}

bool PasswordDialog::RunOperation(const SecureString (&typed)[3], std::u16string& message) {
    storage::FileSystem& fs = storage::SystemFiles();
    VaultState& vault = CurrentVault();
    switch (mode_) {
        case 0:
            switch (Unlock(fs, vault, typed[0].View())) {
                case UnlockResult::kUnlocked:
                    return true;
                case UnlockResult::kWrongPassword:
                    message = kUnlockWrong;
                    return false;
                default:
                    message = kUnlockUnreadable;
                    return false;
            }
        case 1:
            return EnablePassword(fs, vault, typed[0].View(), message);
        case 2:
            return ChangePassword(fs, vault, typed[0].View(), typed[1].View(), message);
        case 3:
            return DisablePassword(fs, vault, typed[0].View(), message);
        default:
            return check && check(typed[0].View(), message);
    }
}

void PasswordDialog::OnOk() {
    SecureString typed[3];
    for (int field = 0; field < shape_.fieldCount; ++field) {
        ReadEdit(Edit(field), typed[field]);
    }
    const std::u16string_view refusal = PrecheckPasswordInput(mode_, typed[0].View(), typed[1].View(), typed[2].View());
    if (!refusal.empty()) {
        SetStatus(refusal, true);
        return;
    }
    SetStatus(kChecking, false);
    ::UpdateWindow(hwnd);
    HCURSOR previous = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    const bool wasLocked = CurrentVault().IsLocked();
    std::u16string message;
    const bool succeeded = RunOperation(typed, message);
    ::SetCursor(previous);
    for (SecureString& text : typed) {
        text.Clear();
    }
    EmptyEdits();
    if (succeeded) {
        End(true);
        return;
    }
    if (wasLocked && !CurrentVault().IsLocked()) {
        RefreshAfterUnlock();
    }
    SetStatus(message, true);
    ::SetFocus(Edit(0));
}

void PasswordDialog::End(bool success) {
    if (returnTo && ::IsWindow(returnTo) && !::IsIconic(returnTo) && ::IsWindowEnabled(returnTo) &&
        ::GetForegroundWindow() == hwnd) {
        ::SetForegroundWindow(returnTo);
        foregroundReturned = ::GetForegroundWindow() == returnTo;
    }
    result = success;
    done = true;
}

LRESULT PasswordDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            OnCreate();
            return 0;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                OnOk();
                return 0;
            }
            if (LOWORD(wParam) == IDCANCEL) {
                EmptyEdits();
                End(false);
                return 0;
            }
            break;
        case WM_CLOSE:
            EmptyEdits();
            End(false);
            return 0;
        case WM_CTLCOLORSTATIC:
            if (reinterpret_cast<HWND>(lParam) == ::GetDlgItem(hwnd, kStatus)) {
                HDC dc = reinterpret_cast<HDC>(wParam);
                ::SetTextColor(dc, statusError_ ? kErrorColor : kProgressColor);
                ::SetBkMode(dc, TRANSPARENT);
                return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
            }
            break;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = ::GetFocus();
                if (focus && ::IsChild(hwnd, focus)) {
                    rememberedFocus_ = focus;
                }
            } else {
                HWND target = rememberedFocus_ && ::IsWindow(rememberedFocus_) ? rememberedFocus_ : Edit(0);
                ::SetFocus(target);
                return 0;
            }
            break;
        default:
            break;
    }
    return WindowBase::HandleMessage(message, wParam, lParam);
}

bool PasswordDialog::Run(HWND owner, const std::u16string& customTitle, const std::u16string& customText) {
    if (mode_ == 4) {
        shape_.title = customTitle;
        shape_.description = customText;
    }
    UINT dpi = 96;
    if (owner) {
        dpi = ui::DpiForWindow(owner);
    } else {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        dpi = ui::DpiForPoint(cursor);
    }
    fonts_.Build(dpi);
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_DLGFRAME;
    const DWORD exStyle = WS_EX_DLGMODALFRAME | (owner ? 0 : WS_EX_TOPMOST);
    RECT outer{0, 0, ui::Scale(440, dpi), ui::Scale(PasswordDialogClientHeight(shape_), dpi)};
    ::AdjustWindowRectExForDpi(&outer, style, FALSE, exStyle, dpi);
    const RECT place = ui::CenterRect(outer.right - outer.left, outer.bottom - outer.top, owner);

    g_passwordDialogOpen = true;
    if (!ui::CreateTopLevel(this, shape_.title, style, exStyle, place.left, place.top, place.right - place.left,
                            place.bottom - place.top, owner)) {
        g_passwordDialogOpen = false;
        return false;
    }
    g_passwordDialog = hwnd;
    ::ShowWindow(hwnd, SW_SHOW);
    ui::ForceForeground(hwnd);
    ::SetFocus(Edit(0));
    ui::RunModalLoop(hwnd, owner, done);
    g_passwordDialog = nullptr;
    g_passwordDialogOpen = false;
    return result;
}

// The single-dialog rule: a second request brings the open one forward and fails at once.
bool AnotherDialogOpen() {
    if (!g_passwordDialogOpen) {
        return false;
    }
    if (g_passwordDialog) {
        ui::ForceForeground(g_passwordDialog);
    }
    return true;
}

}  // namespace

bool AskPassword(HWND owner, PasswordMode mode, UnlockReason reason) {
    if (AnotherDialogOpen()) {
        return false;
    }
    PasswordDialog dialog(static_cast<int>(mode), static_cast<int>(reason));
    return dialog.Run(owner, {}, {});
}

bool AskUnlockForTypedAbbreviation(HWND returnTo, UnlockReason reason, bool& foregroundReturned) {
    foregroundReturned = false;
    if (AnotherDialogOpen()) {
        return false;
    }
    PasswordDialog dialog(static_cast<int>(PasswordMode::kUnlock), static_cast<int>(reason));
    dialog.returnTo = returnTo;
    const bool unlocked = dialog.Run(nullptr, {}, {});
    foregroundReturned = dialog.foregroundReturned;
    if (unlocked) {
        RefreshAfterUnlock();
    }
    return unlocked;
}

bool AskPasswordWithCheck(HWND owner,
                          const std::u16string& title,
                          const std::u16string& text,
                          const PasswordCheck& check) {
    if (AnotherDialogOpen()) {
        return false;
    }
    PasswordDialog dialog(static_cast<int>(PasswordMode::kCustom), 0);
    dialog.check = check;
    return dialog.Run(owner, title, text);
}

void RefreshAfterUnlock() {
    // A snippet file that cannot be read keeps the expander as it was; the unlock itself still counts.
    (void)expander::ReloadExpander();
    if (!palette::OpenPaletteWindowObject()) {
        palette::CurrentPalette().loaded = false;
    }
}

}  // namespace prm::security
