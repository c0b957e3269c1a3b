#include "palette/palette_window_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "palette/palette_defaults.h"
#include "palette/palette_store.h"
#include "storage/data_folder.h"
#include "storage/settings.h"
#include "storage/settings_file.h"
#include "ui/win_test_support.h"
#include "ui/window_base_win.h"

namespace prm::palette {
namespace {

SIZE SizeOf(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

LONG FontHeight(HFONT font) {
    LOGFONTW info{};
    ::GetObjectW(font, sizeof info, &info);
    return info.lfHeight < 0 ? -info.lfHeight : info.lfHeight;
}

// The real palette window over the default palette; closing it writes settings.ini into a temporary data folder.
class PaletteWindowWin : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, temp);
        folder = std::wstring(temp) + L"prm-palette-win-" + std::to_wstring(::GetCurrentProcessId());
        ::CreateDirectoryW(folder.c_str(), nullptr);
        ::CreateDirectoryW((folder + L"\\data").c_str(), nullptr);
        const std::wstring exe = folder + L"\\paromin.exe";
        storage::SetExecutablePath(std::u16string(exe.begin(), exe.end()));
        storage::CurrentSettings() = storage::AppSettings{};
        CurrentPalette().data = MakeDefaultPalette();
        CurrentPalette().loaded = true;
        ASSERT_TRUE(ui::RegisterWindowClasses());
        OpenPalette();
        window = OpenPaletteWindowObject();
        ASSERT_NE(window, nullptr);
    }

    void TearDown() override {
        ClosePalette();
        EXPECT_TRUE(ui::testing::PumpUntil([] { return OpenPaletteWindowObject() == nullptr; }));
        ::DeleteFileW((folder + L"\\data\\settings.ini").c_str());
        ::RemoveDirectoryW((folder + L"\\data").c_str());
        ::RemoveDirectoryW(folder.c_str());
    }

    HWND Control(int id) const { return ::GetDlgItem(window->hwnd, id); }

    std::wstring folder;
    PaletteWindow* window = nullptr;
};

// The system never sends WM_DPICHANGED under Wine, so the message is sent as Windows would: the new DPI and the
// rectangle the system suggests for it.
TEST_F(PaletteWindowWin, DpiChangeRebuildsFontsTakesTheSuggestedRectangleAndLaysOutAgain) {
    const UINT before = window->fonts.dpi();
    ASSERT_GT(before, 0u);
    const UINT after = before * 3 / 2;
    const auto scaled = [after](int value) { return ::MulDiv(value, static_cast<int>(after), 96); };
    const LONG textHeight = FontHeight(window->Font(ui::FontRole::kText));
    const int rowHeight = window->view.Layout().rowHeight;

    // The same outer rectangle: only the DPI changed, and that alone must lay the controls out again.
    RECT same{};
    ::GetWindowRect(window->hwnd, &same);
    ::SendMessageW(window->hwnd, WM_DPICHANGED, MAKEWPARAM(after, after), reinterpret_cast<LPARAM>(&same));
    EXPECT_EQ(window->fonts.dpi(), after);
    EXPECT_GT(FontHeight(window->Font(ui::FontRole::kText)), textHeight);
    EXPECT_EQ(SizeOf(Control(kFirstTab)).cy, scaled(28));
    EXPECT_EQ(SizeOf(Control(kTopmostButton)).cx, scaled(104));
    EXPECT_EQ(SizeOf(Control(kCopyButton)).cx, scaled(64));
    EXPECT_GT(window->view.Layout().rowHeight, rowHeight);
    EXPECT_GE(window->view.Layout().rowHeight, scaled(28));

    // A new rectangle is taken as suggested, and the view follows the new client size.
    // Within the largest size a window may track on this 800-pixel-high screen, above the smallest it allows.
    const RECT suggested{same.left, same.top, same.left + scaled(340), same.top + scaled(460)};
    ::SendMessageW(window->hwnd, WM_DPICHANGED, MAKEWPARAM(after, after), reinterpret_cast<LPARAM>(&suggested));
    RECT now{};
    ::GetWindowRect(window->hwnd, &now);
    EXPECT_EQ(now.left, suggested.left);
    EXPECT_EQ(now.top, suggested.top);
    EXPECT_EQ(now.right, suggested.right);
    EXPECT_EQ(now.bottom, suggested.bottom);
    RECT client{};
    ::GetClientRect(window->hwnd, &client);
    EXPECT_EQ(SizeOf(Control(kItemView)).cx, client.right - 2 * scaled(8));
    EXPECT_EQ(window->fonts.dpi(), after);
}

}  // namespace
}  // namespace prm::palette
