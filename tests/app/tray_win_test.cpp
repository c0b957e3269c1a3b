#include "app/tray_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "base/wide_win.h"

namespace prm::app {
namespace {

TEST(TrayMenuWin, ShowsTheItemsInOrderWithThePaletteAsDefault) {
    HMENU menu = BuildTrayMenu();
    ASSERT_NE(menu, nullptr);
    struct Expected {
        UINT id;
        std::u16string text;  // empty: separator
    };
    const Expected expected[] = {
        {1, u"기호판(&S)"},         {2, u"색상 추출(&C)"}, {3, u"색상 작업창(&W)"}, {4, u"텍스트 대치(&T)"},
        {5, u"미니 기능 모음(&M)"}, {6, u"설정(&O)"},      {8, u"도움말(&H)"},      {0, u""},
        {7, u"종료(&X)"},
    };
    ASSERT_EQ(::GetMenuItemCount(menu), static_cast<int>(std::size(expected)));
    for (UINT i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        wchar_t text[64] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING | MIIM_STATE;
        info.dwTypeData = text;
        info.cch = 64;
        ASSERT_TRUE(::GetMenuItemInfoW(menu, i, TRUE, &info));
        if (expected[i].text.empty()) {
            EXPECT_TRUE(info.fType & MFT_SEPARATOR);
            continue;
        }
        EXPECT_EQ(info.wID, expected[i].id);
        EXPECT_EQ(base::FromWide(text), expected[i].text);
        EXPECT_EQ((info.fState & MFS_DEFAULT) != 0, expected[i].id == 1);
    }
    EXPECT_EQ(::GetMenuDefaultItem(menu, FALSE, 0), 1u);
    ::DestroyMenu(menu);
}

}  // namespace
}  // namespace prm::app
