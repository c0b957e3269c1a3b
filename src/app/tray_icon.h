#pragma once

#include <cstddef>
#include <string_view>

#include "app/notices.h"

namespace prm::app {

inline constexpr int kTrayRetryLimit = 60;
inline constexpr unsigned kTrayRetryPeriodMs = 2000;
inline constexpr size_t kBalloonTextLimit = 255;
inline constexpr unsigned kTrayIconId = 1;
inline constexpr std::u16string_view kTrayTooltip = u"파로민 - 클릭: 기호판";
inline constexpr std::u16string_view kNoticeTitle = u"파로민";

// What the notification icon needs from the shell. The Win32 one drives Shell_NotifyIconW for icon 1 of the main
// window and its TIMER_TRAY_RETRY; tests pass a fake that fails on demand.
class TrayShell {
public:
    virtual ~TrayShell() = default;
    // NIM_ADD / NIM_MODIFY with the full icon data (icon, tooltip, callback message).
    [[nodiscard]] virtual bool AddIcon() = 0;
    [[nodiscard]] virtual bool ModifyIcon() = 0;
    // Version-4 callbacks: event in the low word of lParam, anchor point in wParam.
    virtual void SetVersion4() = 0;
    virtual void DeleteIcon() = 0;
    // NIM_MODIFY with the balloon alone; an empty text takes a balloon still on screen away.
    virtual void ShowBalloon(std::u16string_view text, NoticeKind kind) = 0;
    virtual void StartRetryTimer() = 0;
    virtual void KillRetryTimer() = 0;
};

// The notification icon's state and its retries. Main thread only.
class TrayIcon {
public:
    explicit TrayIcon(TrayShell& shell) : shell_(shell) {}

    // Adds (or re-adds) the icon. A failure starts one 2-second retry timer while fewer than 60 timed retries ran.
    void Add();
    // The shell restarted ("TaskbarCreated"): the retries start again from zero.
    void ResetRetries() { retryCount_ = 0; }
    void OnRetryTimer();
    // Dropped while the icon is not shown; the text is cut to 255 units without splitting a surrogate pair.
    void ShowNotice(std::u16string_view text, NoticeKind kind);
    // At exit: the icon goes and no pending retry may bring it back.
    void Remove();

    [[nodiscard]] bool iconAdded() const { return iconAdded_; }
    [[nodiscard]] int iconRetryCount() const { return retryCount_; }

private:
    TrayShell& shell_;
    bool iconAdded_ = false;
    int retryCount_ = 0;
};

}  // namespace prm::app
