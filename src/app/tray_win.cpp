#include "app/tray_win.h"

#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <cwchar>

#include "app/app_state_win.h"
#include "app/entry_points_win.h"
#include "app/messages.h"

namespace prm::app {

namespace {

// Copies into a fixed Win32 text field, always terminated.
template <size_t N>
void CopyField(wchar_t (&field)[N], std::u16string_view text) {
    const size_t length = std::min(text.size(), N - 1);
    std::copy_n(reinterpret_cast<const wchar_t*>(text.data()), length, field);
    field[length] = L'\0';
}

NOTIFYICONDATAW IconIdentity() {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = MainWindow();
    data.uID = kTrayIconId;
    return data;
}

class Win32TrayShell final : public TrayShell {
public:
    bool AddIcon() override { return SendIconData(NIM_ADD); }
    bool ModifyIcon() override { return SendIconData(NIM_MODIFY); }

    void SetVersion4() override {
        NOTIFYICONDATAW data = IconIdentity();
        data.uVersion = NOTIFYICON_VERSION_4;
        ::Shell_NotifyIconW(NIM_SETVERSION, &data);
    }

    void DeleteIcon() override {
        NOTIFYICONDATAW data = IconIdentity();
        ::Shell_NotifyIconW(NIM_DELETE, &data);
    }

    void ShowBalloon(std::u16string_view text, NoticeKind kind) override {
        NOTIFYICONDATAW data = IconIdentity();
        data.uFlags = NIF_INFO;
        CopyField(data.szInfo, text);
        CopyField(data.szInfoTitle, kNoticeTitle);
        data.dwInfoFlags = (kind == NoticeKind::kWarning ? NIIF_WARNING : NIIF_INFO) | NIIF_RESPECT_QUIET_TIME;
        ::Shell_NotifyIconW(NIM_MODIFY, &data);
    }

    void StartRetryTimer() override { ::SetTimer(MainWindow(), TIMER_TRAY_RETRY, kTrayRetryPeriodMs, nullptr); }
    void KillRetryTimer() override { ::KillTimer(MainWindow(), TIMER_TRAY_RETRY); }

private:
    static bool SendIconData(DWORD action) {
        NOTIFYICONDATAW data = IconIdentity();
        data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP;
        data.uCallbackMessage = WM_APP_TRAY;
        // Not shared: this copy is ours to destroy; the shell keeps its own.
        HICON icon =
            static_cast<HICON>(::LoadImageW(State().instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                            ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), 0));
        data.hIcon = icon;
        CopyField(data.szTip, kTrayTooltip);
        const bool done = ::Shell_NotifyIconW(action, &data) != FALSE;
        if (icon) {
            ::DestroyIcon(icon);
        }
        return done;
    }
};

}  // namespace

TrayIcon& MainTrayIcon() {
    static Win32TrayShell shell;
    static TrayIcon icon(shell);
    return icon;
}

void AddTrayIcon() {
    MainTrayIcon().Add();
}

void ResetTrayRetries() {
    MainTrayIcon().ResetRetries();
}

void OnTrayRetryTimer() {
    MainTrayIcon().OnRetryTimer();
}

void RemoveTrayIcon() {
    MainTrayIcon().Remove();
}

void ShowNotice(const std::u16string& text, NoticeKind kind) {
    MainTrayIcon().ShowNotice(text, kind);
}

}  // namespace prm::app
