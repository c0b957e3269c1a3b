#include "app/tray_icon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace prm::app {
namespace {

// A shell that refuses the icon until told otherwise, and records what it was asked.
class FakeShell : public TrayShell {
public:
    bool AddIcon() override {
        ++adds;
        return shellUp && !holdsIcon && (holdsIcon = true);
    }
    bool ModifyIcon() override {
        ++modifies;
        return shellUp && holdsIcon;
    }
    void SetVersion4() override { ++versionSets; }
    void DeleteIcon() override { holdsIcon = false; }
    void ShowBalloon(std::u16string_view text, NoticeKind kind) override {
        balloons.emplace_back(text);
        kinds.push_back(kind);
    }
    void StartRetryTimer() override { timerRunning = true, ++timerStarts; }
    void KillRetryTimer() override { timerRunning = false; }

    // The timer's expiry as the main window would deliver it.
    bool Tick(TrayIcon& icon) {
        if (!timerRunning) {
            return false;
        }
        icon.OnRetryTimer();
        return true;
    }

    bool shellUp = false;
    bool holdsIcon = false;
    bool timerRunning = false;
    int adds = 0;
    int modifies = 0;
    int versionSets = 0;
    int timerStarts = 0;
    std::vector<std::u16string> balloons;
    std::vector<NoticeKind> kinds;
};

TEST(TrayIcon, AddsAtOnceWhenTheShellIsUp) {
    FakeShell shell;
    shell.shellUp = true;
    TrayIcon icon(shell);
    icon.Add();
    EXPECT_TRUE(icon.iconAdded());
    EXPECT_EQ(shell.versionSets, 1);
    EXPECT_FALSE(shell.timerRunning);
    EXPECT_EQ(shell.timerStarts, 0);
}

TEST(TrayIcon, RetriesEveryTickUntilTheShellComesUp) {
    FakeShell shell;
    TrayIcon icon(shell);
    icon.Add();
    EXPECT_FALSE(icon.iconAdded());
    EXPECT_TRUE(shell.timerRunning);  // one timer, started once: Add itself never loops
    EXPECT_EQ(shell.timerStarts, 1);

    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(shell.Tick(icon));
    }
    EXPECT_EQ(icon.iconRetryCount(), 5);
    shell.shellUp = true;
    ASSERT_TRUE(shell.Tick(icon));
    EXPECT_TRUE(icon.iconAdded());
    EXPECT_EQ(icon.iconRetryCount(), 0);
    EXPECT_FALSE(shell.timerRunning);
    EXPECT_EQ(shell.versionSets, 1);
}

TEST(TrayIcon, GivesUpAfterSixtyTimedRetries) {
    FakeShell shell;
    TrayIcon icon(shell);
    icon.Add();
    int ticks = 0;
    while (shell.Tick(icon) && ticks < 1000) {
        ++ticks;
    }
    EXPECT_EQ(ticks, kTrayRetryLimit);
    EXPECT_EQ(icon.iconRetryCount(), kTrayRetryLimit);
    EXPECT_EQ(shell.adds, 1 + kTrayRetryLimit);
    EXPECT_FALSE(icon.iconAdded());

    // Notices are dropped while there is no icon.
    icon.ShowNotice(u"보이지 않음", NoticeKind::kInfo);
    EXPECT_TRUE(shell.balloons.empty());

    // The shell restarted: the count starts again and the icon comes back.
    shell.shellUp = true;
    icon.ResetRetries();
    icon.Add();
    EXPECT_TRUE(icon.iconAdded());
}

TEST(TrayIcon, ReaddAfterShellRestartModifiesAnIconTheShellStillHolds) {
    FakeShell shell;
    shell.shellUp = true;
    TrayIcon icon(shell);
    icon.Add();
    // "TaskbarCreated" while the shell kept the icon: adding fails, modifying succeeds.
    icon.ResetRetries();
    icon.Add();
    EXPECT_TRUE(icon.iconAdded());
    EXPECT_EQ(shell.modifies, 1);
    EXPECT_EQ(shell.versionSets, 2);
}

TEST(TrayIcon, RemoveStopsPendingRetriesForGood) {
    FakeShell shell;
    TrayIcon icon(shell);
    icon.Add();
    ASSERT_TRUE(shell.timerRunning);
    icon.Remove();
    EXPECT_FALSE(shell.timerRunning);
    EXPECT_EQ(icon.iconRetryCount(), kTrayRetryLimit);

    // Even a timer message already on its way adds nothing back.
    shell.shellUp = true;
    icon.OnRetryTimer();
    EXPECT_FALSE(icon.iconAdded());
    EXPECT_FALSE(shell.holdsIcon);
}

TEST(TrayIcon, NoticesAreCutTo255UnitsWithoutSplittingAPair) {
    FakeShell shell;
    shell.shellUp = true;
    TrayIcon icon(shell);
    icon.Add();

    std::u16string longText;
    for (int i = 0; i < 300; ++i) {
        longText += static_cast<char16_t>(u'가' + i);
    }
    icon.ShowNotice(longText, NoticeKind::kWarning);
    // A pair that would straddle unit 255 is left out whole.
    const std::u16string pairAtTheCut = std::u16string(254, u'a') + u"😀" + u"b";
    icon.ShowNotice(pairAtTheCut, NoticeKind::kInfo);
    icon.ShowNotice(u"", NoticeKind::kInfo);  // takes a notice still on screen away

    ASSERT_EQ(shell.balloons.size(), 3u);
    EXPECT_EQ(shell.balloons[0], longText.substr(0, 255));
    EXPECT_EQ(shell.kinds[0], NoticeKind::kWarning);
    EXPECT_EQ(shell.balloons[1], std::u16string(254, u'a'));
    EXPECT_EQ(shell.kinds[1], NoticeKind::kInfo);
    EXPECT_EQ(shell.balloons[2], u"");
}

}  // namespace
}  // namespace prm::app
