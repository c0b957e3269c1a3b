#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/app_state_win.h"
#include "app/entry_points_win.h"
#include "app/messages.h"
#include "base/wide_win.h"
#include "color/picker_win.h"
#include "color/toast_win.h"
#include "color/workspace_win.h"
#include "storage/data_folder.h"
#include "storage/settings.h"
#include "storage/settings_file.h"
#include "ui/win_test_support.h"
#include "ui/window_base_win.h"

// The notice function belongs to the shell's tray; the copy-only failure path only needs to be seen.
namespace prm::app {
std::u16string g_lastNotice;
void ShowNotice(const std::u16string& text, NoticeKind) {
    g_lastNotice = text;
}
}  // namespace prm::app

namespace prm::color {
namespace {

constexpr COLORREF kTarget = RGB(18, 171, 239);

std::u16string Text(HWND parent, int id) {
    return ui::GetControlText(parent, id);
}

// The main window of the shell stands in: it receives the picker's result and hands it on like the real one.
LRESULT CALLBACK FakeMainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == app::WM_APP_COLOR_PICKED) {
        app::HandlePickResult(wParam, lParam);
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

// A plain window painted in the test colour, for the picker to read.
LRESULT CALLBACK TargetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = ::BeginPaint(window, &paint);
        HBRUSH brush = ::CreateSolidBrush(kTarget);
        ::FillRect(dc, &paint.rcPaint, brush);
        ::DeleteObject(brush);
        ::EndPaint(window, &paint);
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

class FakePickerSystem : public PickerSystem {
public:
    bool ExcludeFromCapture(HWND) override { return excludes; }
    std::vector<RECT> MonitorRects() override { return monitors; }
    UINT DpiAt(POINT) override { return dpi; }

    bool excludes = false;
    std::vector<RECT> monitors;
    UINT dpi = 96;
};

class ColorWindows : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, temp);
        folder = std::wstring(temp) + L"prm-color-win-" + std::to_wstring(::GetCurrentProcessId());
        ::CreateDirectoryW(folder.c_str(), nullptr);
        ::CreateDirectoryW((folder + L"\\data").c_str(), nullptr);
        const std::wstring exe = folder + L"\\paromin.exe";
        storage::SetExecutablePath(std::u16string(exe.begin(), exe.end()));
        storage::SetDataFolderUsable(true);
        storage::CurrentSettings() = storage::AppSettings{};
        ASSERT_TRUE(ui::RegisterWindowClasses());

        WNDCLASSEXW main{};
        main.cbSize = sizeof main;
        main.lpfnWndProc = FakeMainProc;
        main.hInstance = ::GetModuleHandleW(nullptr);
        main.lpszClassName = L"ColorTest.Main";
        ::RegisterClassExW(&main);
        WNDCLASSEXW target = main;
        target.lpfnWndProc = TargetProc;
        target.lpszClassName = L"ColorTest.Target";
        ::RegisterClassExW(&target);
        app::State().mainWindow = ::CreateWindowExW(WS_EX_TOOLWINDOW, L"ColorTest.Main", L"", WS_POPUP, 0, 0, 0, 0,
                                                    nullptr, nullptr, main.hInstance, nullptr);
        ASSERT_NE(app::MainWindow(), nullptr);

        fake.monitors = {{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)}};
        SetPickerSystemForTest(&fake);
    }

    void TearDown() override {
        app::CancelPickerAndWorkspace();
        EXPECT_TRUE(ui::testing::PumpUntil([] { return !PickerRunning() && !Workspace(); }));
        SetPickerSystemForTest(nullptr);
        if (targetWindow) {
            ::DestroyWindow(targetWindow);
        }
        ::DestroyWindow(app::MainWindow());
        app::State().mainWindow = nullptr;
        ::DeleteFileW((folder + L"\\data\\settings.ini").c_str());
        ::RemoveDirectoryW((folder + L"\\data").c_str());
        ::RemoveDirectoryW(folder.c_str());
    }

    // The test colour at 200,200 to 300,300, painted before a pick takes its snapshot.
    void ShowTarget() {
        targetWindow = ::CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"ColorTest.Target", L"", WS_POPUP, 200, 200,
                                         100, 100, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        ::ShowWindow(targetWindow, SW_SHOWNOACTIVATE);
        ::UpdateWindow(targetWindow);
        ASSERT_TRUE(ui::testing::PumpUntil([] { return ScreenShowsTarget(250, 250); }));
    }

    static bool ScreenShowsTarget(int x, int y) {
        HDC screen = ::GetDC(nullptr);
        const COLORREF seen = ::GetPixel(screen, x, y);
        ::ReleaseDC(nullptr, screen);
        return seen == kTarget;
    }

    ColorDialog* OpenWith(ColorValue color) {
        OpenWorkspace(color, nullptr);
        return Workspace();
    }

    // Wine may report the old place for a moment after a move.
    static void MoveCursor(int x, int y) {
        ::SetCursorPos(x, y);
        ASSERT_TRUE(ui::testing::PumpUntil([x, y] {
            POINT at{};
            ::GetCursorPos(&at);
            return at.x == x && at.y == y;
        }));
    }

    void Type(HWND parent, int id, const wchar_t* text) { ::SetDlgItemTextW(parent, id, text); }
    void Leave(HWND parent, int id) {
        ::SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS),
                       reinterpret_cast<LPARAM>(::GetDlgItem(parent, id)));
    }

    std::wstring folder;
    FakePickerSystem fake;
    HWND targetWindow = nullptr;
};

TEST_F(ColorWindows, WorkspaceShowsThePickedColourInEveryField) {
    ColorDialog* dialog = OpenWith(kTarget);
    ASSERT_NE(dialog, nullptr);
    HWND w = dialog->hwnd;
    EXPECT_EQ(ui::GetWindowTextString(w), u"색상 작업창 - 파로민");
    EXPECT_EQ(Text(w, kHexField), u"12ABEF");
    EXPECT_EQ(Text(w, kFirstComponentField + 0), u"18");
    EXPECT_EQ(Text(w, kFirstComponentField + 1), u"171");
    EXPECT_EQ(Text(w, kFirstComponentField + 2), u"239");
    EXPECT_EQ(Text(w, kCodeField), u"#12ABEF");
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(w, kCopy));
}

TEST_F(ColorWindows, NumericAndHexFieldRules) {
    ColorDialog* dialog = OpenWith(kTarget);
    ASSERT_NE(dialog, nullptr);
    HWND w = dialog->hwnd;
    const int red = kFirstComponentField;

    Type(w, red, L"300");
    EXPECT_EQ(dialog->current.color & 0xFF, 255u);  // clamped at once
    EXPECT_EQ(Text(w, red), u"300");                // the field itself is rewritten only on leaving
    Leave(w, red);
    EXPECT_EQ(Text(w, red), u"255");

    Type(w, red, L"");
    EXPECT_EQ(dialog->current.color & 0xFF, 255u);  // an empty field changes nothing
    Leave(w, red);
    EXPECT_EQ(Text(w, red), u"255");

    Type(w, kHexField, L"ff0000");
    EXPECT_EQ(dialog->current.color, 0x0000FFu);  // red while typing
    EXPECT_EQ(Text(w, red), u"255");
    EXPECT_EQ(Text(w, kFirstComponentField + 1), u"0");
    EXPECT_EQ(Text(w, kHexField), u"FF0000");  // upper case as typed, not rewritten

    Type(w, kHexField, L"f00");
    EXPECT_EQ(dialog->current.color, 0x0000FFu);  // waits
    Type(w, kHexField, L"00f");
    EXPECT_EQ(dialog->current.color, 0x0000FFu);
    Leave(w, kHexField);
    EXPECT_EQ(Text(w, kHexField), u"FF0000");  // the old colour again

    Type(w, kHexField, L"#12abef");  // pasted with its hash
    EXPECT_EQ(dialog->current.color, kTarget);

    Type(w, kFirstComponentField + 3, L"0");  // H
    EXPECT_EQ(dialog->current.hsl.h, 0);
}

TEST_F(ColorWindows, FormatChoiceAndHashBox) {
    ColorDialog* dialog = OpenWith(kTarget);
    ASSERT_NE(dialog, nullptr);
    HWND w = dialog->hwnd;
    HWND format = ::GetDlgItem(w, kFormatCombo);
    ::SendMessageW(format, CB_SETCURSEL, 2, 0);
    ::SendMessageW(w, WM_COMMAND, MAKEWPARAM(kFormatCombo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(format));
    EXPECT_EQ(storage::CurrentSettings().colorFormat, 2);
    EXPECT_EQ(Text(w, kCodeField), u"RGB(18,171,239)");
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(w, kIncludeHash)));

    ::SendMessageW(format, CB_SETCURSEL, 1, 0);
    ::SendMessageW(w, WM_COMMAND, MAKEWPARAM(kFormatCombo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(format));
    EXPECT_EQ(Text(w, kCodeField), u"#12abef");
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(w, kIncludeHash)));

    ::CheckDlgButton(w, kIncludeHash, BST_UNCHECKED);
    ::SendMessageW(w, WM_COMMAND, MAKEWPARAM(kIncludeHash, BN_CLICKED), 0);
    EXPECT_FALSE(storage::CurrentSettings().colorIncludeHash);
    EXPECT_EQ(Text(w, kCodeField), u"12abef");

    ::SendMessageW(w, WM_COMMAND, MAKEWPARAM(kCopy, BN_CLICKED), 0);
    EXPECT_EQ(Text(w, kStatus), u"복사됨: 12abef");
}

TEST_F(ColorWindows, EleventhCustomColourDropsTheFirstAndIsSaved) {
    ColorDialog* dialog = OpenWith(0x000001);
    ASSERT_NE(dialog, nullptr);
    HWND w = dialog->hwnd;
    for (ColorValue i = 1; i <= 11; ++i) {
        dialog->SetWorkspaceColor(i, 0);
        ::SendMessageW(w, WM_COMMAND, MAKEWPARAM(kAddCustom, BN_CLICKED), 0);
    }
    const auto& settings = storage::CurrentSettings();
    EXPECT_EQ(settings.customColors[0], 2u);
    EXPECT_EQ(settings.customColors[9], 11u);
    EXPECT_EQ(Text(w, kStatus), u"사용자 지정 색에 추가: #0B0000");

    const std::wstring path = folder + L"\\data\\settings.ini";
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    char buffer[8192] = {};
    DWORD read = 0;
    ::ReadFile(file, buffer, sizeof buffer - 1, &read, nullptr);
    ::CloseHandle(file);
    const std::string ini(buffer, read);
    EXPECT_NE(ini.find("CustomColor9="), std::string::npos) << ini;
}

// A data folder that cannot be written: every setting the window changes comes back, and the status line says so.
TEST_F(ColorWindows, FailedSavesPutTheOldSettingsBack) {
    ColorDialog* dialog = OpenWith(kTarget);
    ASSERT_NE(dialog, nullptr);
    HWND w = dialog->hwnd;
    storage::SetDataFolderUsable(false);
    const std::u16string refused = u"바꾸지 않음: 설정을 저장하지 못했습니다. ";

    HWND theme = ::GetDlgItem(w, kThemeCombo);
    ::SendMessageW(theme, CB_SETCURSEL, 2, 0);
    ::SendMessageW(w, WM_COMMAND, MAKEWPARAM(kThemeCombo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(theme));
    EXPECT_EQ(storage::CurrentSettings().colorTheme, 0);
    EXPECT_EQ(::SendMessageW(theme, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(Text(w, kStatus).substr(0, refused.size()), refused);

    HWND format = ::GetDlgItem(w, kFormatCombo);
    ::SendMessageW(format, CB_SETCURSEL, 3, 0);
    ::SendMessageW(w, WM_COMMAND, MAKEWPARAM(kFormatCombo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(format));
    EXPECT_EQ(storage::CurrentSettings().colorFormat, 0);
    EXPECT_EQ(::SendMessageW(format, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(Text(w, kCodeField), u"#12ABEF");

    ::CheckDlgButton(w, kIncludeHash, BST_UNCHECKED);
    ::SendMessageW(w, WM_COMMAND, MAKEWPARAM(kIncludeHash, BN_CLICKED), 0);
    EXPECT_TRUE(storage::CurrentSettings().colorIncludeHash);
    EXPECT_EQ(::IsDlgButtonChecked(w, kIncludeHash), BST_CHECKED);

    ::SendMessageW(w, WM_COMMAND, MAKEWPARAM(kAddCustom, BN_CLICKED), 0);
    EXPECT_FALSE(storage::CurrentSettings().customColorSet[0]);
    const std::u16string notAdded = u"추가하지 않음: 설정을 저장하지 못했습니다. ";
    EXPECT_EQ(Text(w, kStatus).substr(0, notAdded.size()), notAdded);
}

// The tray's entry with the window already open: it moves to the centre of the work area at the point.
TEST_F(ColorWindows, TrayEntryCentresTheOpenWindowOnTheMonitorAtThePoint) {
    ColorDialog* dialog = OpenWith(kTarget);
    ASSERT_NE(dialog, nullptr);
    ::SetWindowPos(dialog->hwnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    app::OpenColorWorkspaceAtPoint({600, 400});
    MONITORINFO info{};
    info.cbSize = sizeof info;
    ::GetMonitorInfoW(::MonitorFromPoint({600, 400}, MONITOR_DEFAULTTONEAREST), &info);
    RECT now{};
    ::GetWindowRect(dialog->hwnd, &now);
    const RECT& work = info.rcWork;
    const int width = std::min<int>(now.right - now.left, work.right - work.left);
    const int height = std::min<int>(now.bottom - now.top, work.bottom - work.top);
    EXPECT_EQ(now.left, work.left + (work.right - work.left - width) / 2);
    EXPECT_EQ(now.top, work.top + (work.bottom - work.top - height) / 2);
    EXPECT_EQ(Workspace(), dialog);  // the same window, not a second one
}

TEST_F(ColorWindows, SquareDragClampsAndSwatchClickSetsTheColour) {
    ColorDialog* dialog = OpenWith(kTarget);
    ASSERT_NE(dialog, nullptr);
    ::SendMessageW(dialog->square.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-40, -40));
    EXPECT_EQ(dialog->current.hsl.s, 0);
    EXPECT_EQ(dialog->current.hsl.l, 255);
    ::SendMessageW(dialog->square.hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5000, 5000));
    EXPECT_EQ(dialog->current.hsl.s, 255);
    EXPECT_EQ(dialog->current.hsl.l, 0);
    ::SendMessageW(dialog->square.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(5000, 5000));
    EXPECT_NE(::GetCapture(), dialog->square.hwnd);

    ::SendMessageW(dialog->bar.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 5000));
    ::SendMessageW(dialog->bar.hwnd, WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(dialog->current.hsl.h, 255);

    // Standard red: row 6 at 152 (96 DPI), column 1.
    const int dpi = static_cast<int>(dialog->Dpi());
    RECT panel{};
    ::GetClientRect(dialog->swatches.hwnd, &panel);
    const int pitch = (panel.right - 9 * ::MulDiv(4, dpi, 96)) / 10 + ::MulDiv(4, dpi, 96);
    ::SendMessageW(dialog->swatches.hwnd, WM_LBUTTONDOWN, MK_LBUTTON,
                   MAKELPARAM(pitch + 2, ::MulDiv(152, dpi, 96) + 2));
    EXPECT_EQ(dialog->current.color, 0x0000FFu);
    ::SendMessageW(dialog->swatches.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, ::MulDiv(200, dpi, 96)));
    EXPECT_EQ(dialog->current.color, 0x0000FFu);  // an empty custom slot does nothing
}

// The system never sends WM_DPICHANGED under Wine: it is sent here as Windows would.
TEST_F(ColorWindows, DpiChangeRebuildsFontsAndLaysOutAgain) {
    ColorDialog* dialog = OpenWith(kTarget);
    ASSERT_NE(dialog, nullptr);
    HWND w = dialog->hwnd;
    const UINT after = dialog->Dpi() * 3 / 2;
    RECT suggested{};
    ::GetWindowRect(w, &suggested);
    suggested.right = suggested.left + (suggested.right - suggested.left) * 3 / 2;
    suggested.bottom = suggested.top + (suggested.bottom - suggested.top) * 3 / 2;
    ::SendMessageW(w, WM_DPICHANGED, MAKEWPARAM(after, after), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(dialog->Dpi(), after);
    RECT now{};
    ::GetWindowRect(w, &now);
    EXPECT_EQ(now.right - now.left, suggested.right - suggested.left);
    RECT copy{};
    ::GetWindowRect(::GetDlgItem(w, kCopy), &copy);
    EXPECT_EQ(copy.right - copy.left, ::MulDiv(100, static_cast<int>(after), 96));
    EXPECT_EQ(reinterpret_cast<HFONT>(::SendDlgItemMessageW(w, kCodeField, WM_GETFONT, 0, 0)),
              dialog->Font(ui::FontRole::kBoldText));
}

TEST_F(ColorWindows, CopyOnlyPickCopiesTheCodeAndShowsAToast) {
    ShowTarget();
    storage::CurrentSettings().colorCopyOnly = true;
    MoveCursor(250, 250);
    app::StartColorPicker();
    Picker* picker = RunningPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(picker->liveCapture);  // the fake refuses exclusion like Wine: the snapshot path
    EXPECT_EQ(picker->currentColor, kTarget);
    EXPECT_EQ(ui::GetWindowTextString(picker->lens), u"#12ABEF");
    app::StartColorPicker();  // a second command while running is ignored
    EXPECT_EQ(RunningPicker(), picker);

    ::SendMessageW(picker->hwnd, WM_KEYDOWN, VK_RETURN, 0);
    ASSERT_TRUE(ui::testing::PumpUntil([] { return ToastWindow() != nullptr; }));
    EXPECT_FALSE(PickerRunning());
    EXPECT_EQ(ui::GetWindowTextString(ToastWindow()), u"복사됨: #12ABEF");
    ASSERT_TRUE(::OpenClipboard(nullptr));
    HANDLE data = ::GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(data, nullptr);
    const auto* text = static_cast<const wchar_t*>(::GlobalLock(data));
    EXPECT_EQ(base::FromWide(text), u"#12ABEF");
    ::GlobalUnlock(data);
    ::CloseClipboard();
    EXPECT_TRUE(ui::testing::PumpUntil([] { return ToastWindow() == nullptr; }));  // goes by itself
}

TEST_F(ColorWindows, CancelledPicksPostNothingUsefulAndLeaveTheClipboard) {
    ShowTarget();
    storage::CurrentSettings().colorCopyOnly = true;
    MoveCursor(250, 250);
    struct Row {
        const char* name;
        std::vector<UINT> messages;
    };
    const Row rows[] = {
        {"Esc", {WM_KEYDOWN}},
        {"right click", {WM_RBUTTONDOWN, WM_RBUTTONUP}},
        {"close", {WM_CLOSE}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        app::StartColorPicker();
        Picker* picker = RunningPicker();
        ASSERT_NE(picker, nullptr);
        // A left release without a press on the overlay does nothing.
        ::SendMessageW(picker->hwnd, WM_LBUTTONUP, 0, 0);
        ASSERT_EQ(RunningPicker(), picker);
        for (UINT message : row.messages) {
            ::SendMessageW(picker->hwnd, message, message == WM_KEYDOWN ? VK_ESCAPE : 0, 0);
        }
        EXPECT_TRUE(ui::testing::PumpUntil([] { return !PickerRunning(); }));
    }
    ui::testing::PumpUntil([] { return false; }, 100);
    EXPECT_EQ(ToastWindow(), nullptr);
}

TEST_F(ColorWindows, LivePathAndOffScreenCellsThroughTheSeam) {
    ShowTarget();
    fake.excludes = true;
    // Two monitors with nothing to the left of x = 250: the left half of the block is on no monitor.
    fake.monitors = {{250, 0, 1280, 800}};
    MoveCursor(250, 250);
    app::StartColorPicker();
    Picker* picker = RunningPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->liveCapture);
    EXPECT_FALSE(picker->snapshot.Valid());
    EXPECT_TRUE(picker->offScreen[7 * kSampleSide + 6]);
    EXPECT_FALSE(picker->offScreen[7 * kSampleSide + 7]);

    fake.dpi = 144;  // the lens moved onto a monitor of another DPI
    picker->Update();
    EXPECT_EQ(picker->lensBitmap.Width(), 220);
    EXPECT_EQ(picker->labelFontDpi, 144);
    ::SendMessageW(picker->hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
}

TEST_F(ColorWindows, ArrowKeysMoveOnePixelAndRePickComesBack) {
    ShowTarget();
    ColorDialog* dialog = OpenWith(0x00FF00);
    ASSERT_NE(dialog, nullptr);
    // Clear of the target: the re-pick's snapshot must not depend on how soon Wine repaints what the hidden
    // workspace uncovers, which on a loaded machine can come after the snapshot.
    ::SetWindowPos(dialog->hwnd, nullptr, 600, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(ui::testing::PumpUntil([] { return ScreenShowsTarget(299, 250); }));
    MoveCursor(299, 250);     // the last column of the target
    app::StartColorPicker();  // with the workspace visible this is its re-pick
    EXPECT_FALSE(::IsWindowVisible(dialog->hwnd));
    app::OpenColorWorkspace();  // nothing while the re-pick waits to start either
    EXPECT_FALSE(::IsWindowVisible(dialog->hwnd));
    ASSERT_TRUE(ui::testing::PumpUntil([] { return PickerRunning(); }));
    Picker* picker = RunningPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->fromWorkspace);
    EXPECT_FALSE(::IsWindowVisible(dialog->hwnd));
    app::OpenColorWorkspace();  // nothing during a pick
    app::OpenColorWorkspaceAtPoint({100, 100});
    EXPECT_FALSE(::IsWindowVisible(dialog->hwnd));

    MoveCursor(299, 250);
    picker->Update();
    EXPECT_EQ(picker->currentColor, kTarget);
    // Wine may put the cursor back a pixel while messages are pumped (a late pointer event from the X server), so the
    // step is measured from where the cursor is right before the key, with nothing pumped in between.
    POINT before{};
    ::GetCursorPos(&before);
    ::SendMessageW(picker->hwnd, WM_KEYDOWN, VK_RIGHT, 0);
    const int half = picker->lensBitmap.Width() / 2;
    EXPECT_EQ(picker->lensAt.x, before.x + 1 - half);
    EXPECT_EQ(picker->lensAt.y, before.y - half);
    EXPECT_EQ(picker->currentColor == kTarget, before.x + 1 < 300);  // at 300 the neighbouring pixel is not the target
    ::SendMessageW(picker->hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
    ASSERT_TRUE(ui::testing::PumpUntil([dialog] { return ::IsWindowVisible(dialog->hwnd) != FALSE; }));
    EXPECT_EQ(dialog->current.color, 0x00FF00u);
    EXPECT_EQ(Text(dialog->hwnd, kStatus), u"추출을 취소했습니다.");

    MoveCursor(250, 250);
    ::SendMessageW(dialog->hwnd, WM_COMMAND, MAKEWPARAM(kRePick, BN_CLICKED), 0);
    ASSERT_TRUE(ui::testing::PumpUntil([] { return PickerRunning(); }));
    ::SendMessageW(RunningPicker()->hwnd, WM_KEYDOWN, VK_SPACE, 0);
    ASSERT_TRUE(ui::testing::PumpUntil([dialog] { return ::IsWindowVisible(dialog->hwnd) != FALSE; }));
    EXPECT_EQ(dialog->current.color, kTarget);
    EXPECT_EQ(Text(dialog->hwnd, kStatus), u"추출한 색을 불러왔습니다.");
}

TEST_F(ColorWindows, PickWithoutWorkspaceOpensOneWithTheColour) {
    ShowTarget();
    MoveCursor(250, 250);
    app::StartColorPicker();
    ASSERT_TRUE(PickerRunning());
    ::SendMessageW(RunningPicker()->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    ::SendMessageW(RunningPicker()->hwnd, WM_LBUTTONUP, 0, 0);
    ASSERT_TRUE(ui::testing::PumpUntil([] { return Workspace() != nullptr; }));
    EXPECT_EQ(Text(Workspace()->hwnd, kHexField), u"12ABEF");
}

}  // namespace
}  // namespace prm::color
