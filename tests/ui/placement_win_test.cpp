#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "ui/dpi_win.h"
#include "ui/font_set_win.h"
#include "ui/foreground_win.h"
#include "ui/round_button_win.h"
#include "ui/win_test_support.h"
#include "ui/window_base_win.h"

namespace prm::ui {
namespace {

class Plain : public WindowBase {};

RECT PrimaryWorkArea() {
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(PlacementWin, OversizedRectangleBecomesTheWorkAreaAndCentringFollowsTheOwner) {
    const RECT work = PrimaryWorkArea();
    ASSERT_GT(work.right - work.left, 0);
    EXPECT_TRUE(SameRect(ClampToWorkArea({-500, -500, 5000, 5000}), work));

    const RECT inside = {work.left + 10, work.top + 10, work.left + 110, work.top + 60};
    EXPECT_TRUE(SameRect(ClampToWorkArea(inside), inside));

    ASSERT_TRUE(RegisterWindowClasses());
    Plain owner;
    ASSERT_NE(CreateTopLevel(&owner, u"", WS_POPUP | WS_VISIBLE, 0, work.left + 100, work.top + 100, 400, 300, nullptr),
              nullptr);
    const RECT centred = CenterRect(200, 100, owner.hwnd);
    EXPECT_EQ(centred.left, work.left + 200);
    EXPECT_EQ(centred.top, work.top + 200);
    EXPECT_EQ(centred.right - centred.left, 200);
    ::ShowWindow(owner.hwnd, SW_HIDE);  // a hidden owner does not count: centred in the work area instead
    const RECT alone = CenterRect(200, 100, owner.hwnd);
    EXPECT_EQ(alone.left, work.left + (work.right - work.left - 200) / 2);
    ::DestroyWindow(owner.hwnd);

    const SIZE outer = WindowSizeForClient(300, 200, WS_OVERLAPPEDWINDOW, 0, 96);
    EXPECT_GT(outer.cx, 300);
    EXPECT_GT(outer.cy, 200);
    const SIZE popup = WindowSizeForClient(300, 200, WS_POPUP, 0, 96);
    EXPECT_EQ(popup.cx, 300);
    EXPECT_EQ(popup.cy, 200);

    EXPECT_GE(DpiForWindow(nullptr), 96u);
    EXPECT_GE(DpiForPoint({work.left + 1, work.top + 1}), 96u);
}

TEST(FontSetWin, MakesFiveFontsThatScaleWithTheDpi) {
    FontSet normal;
    FontSet large;
    ASSERT_TRUE(normal.Build(96));
    ASSERT_TRUE(large.Build(192));
    EXPECT_EQ(normal.dpi(), 96u);
    auto height = [](HFONT font) {
        LOGFONTW info{};
        ::GetObjectW(font, sizeof info, &info);
        return std::abs(info.lfHeight);
    };
    auto weight = [](HFONT font) {
        LOGFONTW info{};
        ::GetObjectW(font, sizeof info, &info);
        return info.lfWeight;
    };
    EXPECT_EQ(height(normal.Get(FontRole::kSymbol)), 16);  // 12 pt at 96 DPI
    EXPECT_EQ(height(large.Get(FontRole::kSymbol)), 32);
    EXPECT_EQ(height(normal.Get(FontRole::kLargeSymbol)), 19);  // 14 pt
    EXPECT_EQ(weight(normal.Get(FontRole::kBoldText)), 700);
    EXPECT_LE(height(normal.Get(FontRole::kSmallText)), height(normal.Get(FontRole::kText)));
    EXPECT_GT(height(large.Get(FontRole::kText)), height(normal.Get(FontRole::kText)));
    // Rebuilding replaces the fonts.
    HFONT before = normal.Get(FontRole::kText);
    ASSERT_TRUE(normal.Build(144));
    EXPECT_NE(normal.Get(FontRole::kText), before);
}

TEST(RoundButtonWin, FillsBlueWhenHighlightedAndGreyOtherwise) {
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 100, 40);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ previous = ::SelectObject(dc, bitmap);

    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.hDC = dc;
    item.rcItem = {0, 0, 100, 40};
    DrawRoundButton(item, true, nullptr, L"확인");
    EXPECT_EQ(::GetPixel(dc, 8, 20), RGB(0, 103, 192));
    DrawRoundButton(item, false, nullptr, L"확인");
    EXPECT_EQ(::GetPixel(dc, 8, 20), RGB(243, 243, 243));
    item.itemState = ODS_SELECTED;
    DrawRoundButton(item, false, nullptr, L"");
    EXPECT_EQ(::GetPixel(dc, 8, 20), RGB(204, 204, 204));

    ::SelectObject(dc, previous);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
}

TEST(ForegroundWin, BringsAProgramWindowToTheFront) {
    ASSERT_TRUE(RegisterWindowClasses());
    Plain first;
    Plain second;
    ASSERT_NE(CreateTopLevel(&first, u"첫째", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 0, 200, 100, nullptr), nullptr);
    ASSERT_NE(CreateTopLevel(&second, u"둘째", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 300, 0, 200, 100, nullptr),
              nullptr);
    ForceForeground(first.hwnd);
    EXPECT_TRUE(testing::PumpUntil([&] { return ::GetForegroundWindow() == first.hwnd; }));
    ForceForeground(second.hwnd);
    EXPECT_TRUE(testing::PumpUntil([&] { return ::GetForegroundWindow() == second.hwnd; }));
    ::DestroyWindow(first.hwnd);
    ::DestroyWindow(second.hwnd);
}

}  // namespace
}  // namespace prm::ui
