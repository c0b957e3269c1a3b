#include <windows.h>

#include <gtest/gtest.h>

#include "palette/palette_defaults.h"
#include "palette/palette_layout.h"
#include "palette/palette_store.h"
#include "palette/palette_window_win.h"
#include "storage/data_folder.h"
#include "ui/window_base_win.h"

// The palette's handler of a monitor change, which Wine never sends: a synthetic WM_DPICHANGED at 144 DPI with a
// suggested rectangle. It lives beside the settings window's own check of the same message.
namespace prm::palette {
namespace {

TEST(PaletteDpiChange, FontsPlaceAndLayoutFollow) {
    ASSERT_TRUE(ui::RegisterWindowClasses());
    storage::SetExecutablePath(u"C:\\paromin-test\\paromin.exe");
    CurrentPalette().data = MakeDefaultPalette();
    CurrentPalette().loaded = true;
    OpenPalette();
    PaletteWindow* window = OpenPaletteWindowObject();
    ASSERT_NE(window, nullptr);
    HWND hwnd = window->hwnd;

    RECT suggested{20, 10, 20 + 480, 10 + 720};
    ::SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(window->fonts.dpi(), 144u);
    RECT outer{};
    ::GetWindowRect(hwnd, &outer);
    EXPECT_EQ(outer.left, 20);
    EXPECT_EQ(outer.top, 10);
    EXPECT_EQ(outer.right - outer.left, 480);

    RECT client{};
    ::GetClientRect(hwnd, &client);
    const PaletteControlLayout expected = LayoutPaletteControls(client.right, client.bottom, 144);
    RECT copy{};
    ::GetWindowRect(::GetDlgItem(hwnd, kCopyButton), &copy);
    ::MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&copy), 2);
    EXPECT_EQ(copy.left, expected.copyButton.x);
    EXPECT_EQ(copy.top, expected.copyButton.y);
    EXPECT_EQ(copy.right - copy.left, expected.copyButton.width);
    auto font = reinterpret_cast<HFONT>(::SendMessageW(::GetDlgItem(hwnd, kCopyButton), WM_GETFONT, 0, 0));
    LOGFONTW info{};
    ::GetObjectW(font, sizeof info, &info);
    LOGFONTW made{};
    ::GetObjectW(window->fonts.Get(ui::FontRole::kText), sizeof made, &made);
    EXPECT_EQ(info.lfHeight, made.lfHeight);  // the button took a font of the new set

    ClosePalette();
    EXPECT_EQ(OpenPaletteWindowObject(), nullptr);
}

}  // namespace
}  // namespace prm::palette
