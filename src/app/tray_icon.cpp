#include "app/tray_icon.h"

#include "base/text_units.h"

namespace prm::app {

void TrayIcon::Add() {
    // The shell may still hold the icon from before (a re-add after "TaskbarCreated" raced with it): then adding
    // fails and modifying the existing one is what brings it back.
    iconAdded_ = shell_.AddIcon() || shell_.ModifyIcon();
    if (iconAdded_) {
        shell_.SetVersion4();
        retryCount_ = 0;
        shell_.KillRetryTimer();
        return;
    }
    // One timer, not a loop: only the timer's expiry raises the count, so waiting for it here would never end.
    if (retryCount_ < kTrayRetryLimit) {
        shell_.StartRetryTimer();
    }
}

void TrayIcon::OnRetryTimer() {
    shell_.KillRetryTimer();
    if (iconAdded_ || retryCount_ >= kTrayRetryLimit) {
        return;
    }
    ++retryCount_;
    Add();
}

void TrayIcon::ShowNotice(std::u16string_view text, NoticeKind kind) {
    if (!iconAdded_) {
        return;
    }
    shell_.ShowBalloon(base::CutAtUnitLimit(text, kBalloonTextLimit), kind);
}

void TrayIcon::Remove() {
    shell_.DeleteIcon();
    iconAdded_ = false;
    shell_.KillRetryTimer();
    retryCount_ = kTrayRetryLimit;
}

}  // namespace prm::app
