#include "settingsui/settings_window_win.h"

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include "app/shell_open_win.h"
#include "base/wide_win.h"
#include "help/help_window_win.h"
#include "storage/data_folder.h"
#include "ui/window_base_win.h"

namespace prm::settingsui {
namespace {

SIZE ControlSize(HWND parent, int id) {
    RECT rect{};
    ::GetWindowRect(::GetDlgItem(parent, id), &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

int FontHeight(HWND parent, int id) {
    auto font = reinterpret_cast<HFONT>(::SendMessageW(::GetDlgItem(parent, id), WM_GETFONT, 0, 0));
    LOGFONTW info{};
    ::GetObjectW(font, sizeof info, &info);
    return info.lfHeight < 0 ? -info.lfHeight : info.lfHeight;
}

class WindowsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(ui::RegisterWindowClasses());
        storage::SetExecutablePath(u"C:\\paromin-test\\paromin.exe");
    }
};

TEST_F(WindowsTest, SettingsWindowFollowsASyntheticDpiChange) {
    OpenSettings();
    SettingsWindow* window = CurrentSettingsWindow();
    ASSERT_NE(window, nullptr);
    HWND hwnd = window->hwnd;
    const UINT dpiBefore = ::GetDpiForWindow(hwnd);
    RECT client{};
    ::GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, window->layout.clientWidth);
    EXPECT_EQ(client.bottom, window->layout.clientHeight);
    const int fontBefore = FontHeight(hwnd, kAutoClose);
    EXPECT_EQ(::GetWindowTextLengthW(::GetDlgItem(hwnd, kDataLocation)) > 0, true);

    RECT suggested{40, 30, 40 + 1500, 30 + 1000};
    ::SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(window->layout.clientWidth, 1440);
    // The client area is the layout's, unless the work area of a small screen is the limit.
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT outer{};
    ::GetWindowRect(hwnd, &outer);
    ::GetClientRect(hwnd, &client);
    EXPECT_TRUE(client.right == 1440 || outer.right - outer.left == work.right - work.left) << client.right;
    EXPECT_TRUE(client.bottom == window->layout.clientHeight || outer.bottom - outer.top == work.bottom - work.top)
        << client.bottom;
    EXPECT_GT(window->layout.clientHeight, 640 * 144 / 96 / 2);
    const SIZE close = ControlSize(hwnd, kCloseButton);
    EXPECT_EQ(close.cx, 135);
    EXPECT_EQ(close.cy, 45);
    const SIZE change = ControlSize(hwnd, kEnablePassword);
    EXPECT_EQ(change.cx, 270);
    if (dpiBefore == 96) {
        EXPECT_NEAR(FontHeight(hwnd, kAutoClose), fontBefore * 3 / 2, 1);
    }

    // A second open brings the same window; the rows follow no capture.
    OpenSettings();
    EXPECT_EQ(CurrentSettingsWindow(), window);
    EXPECT_EQ(window->captureRow, 0);
    ::DestroyWindow(hwnd);
    EXPECT_EQ(CurrentSettingsWindow(), nullptr);
}

std::u16string g_opened;
bool RecordOpen(HWND, const std::u16string& target) {
    g_opened = target;
    return true;
}

TEST_F(WindowsTest, HelpWindowIsOneWindowItsLinkGoesToTheShellAndItFollowsADpiChange) {
    help::OpenHelpWindow();
    help::HelpWindow* window = help::CurrentHelpWindow();
    ASSERT_NE(window, nullptr);
    HWND hwnd = window->hwnd;
    help::OpenHelpWindow();
    EXPECT_EQ(help::CurrentHelpWindow(), window);

    // This test program has no version resource.
    EXPECT_EQ(ui::GetControlText(hwnd, help::kVersion), u"버전 1.4.12");
    EXPECT_EQ(ui::GetControlText(hwnd, help::kFirstFeature), u"기호판");
    EXPECT_EQ(ui::GetControlText(hwnd, help::kFirstFeature + 9), u"텍스트 대치");
    RECT client{};
    ::GetClientRect(hwnd, &client);
    EXPECT_EQ(client.bottom, window->tableBottom + MulDiv(54, static_cast<int>(::GetDpiForWindow(hwnd)), 96));

    const app::ShellOpener previous = app::SetShellOpenerForTesting(RecordOpen);
    NMHDR click{::GetDlgItem(hwnd, help::kLink), help::kLink, NM_CLICK};
    ::SendMessageW(hwnd, WM_NOTIFY, help::kLink, reinterpret_cast<LPARAM>(&click));
    app::SetShellOpenerForTesting(previous);
    EXPECT_EQ(g_opened, help::kHomepage);

    RECT suggested{30, 20, 30 + 1100, 20 + 700};
    ::SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    const SIZE close = ControlSize(hwnd, IDCANCEL);
    EXPECT_EQ(close.cx, 135);
    EXPECT_EQ(close.cy, 45);
    EXPECT_EQ(ControlSize(hwnd, help::kDescription).cx, 972);
    EXPECT_EQ(window->tableBottom - window->tableTop, 28 * 11 * 3 / 2);

    ::SendMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(help::CurrentHelpWindow(), nullptr);
}

}  // namespace
}  // namespace prm::settingsui
