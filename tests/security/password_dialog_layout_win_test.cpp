#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "base/wide_win.h"
#include "security/password_dialog_logic.h"
#include "ui/dpi_win.h"
#include "ui/font_set_win.h"

// Every description of the password dialog fits its box at 100 % and 150 %, in the font the dialog uses: a
// clipped last line would hide what the user is deciding on.
namespace prm::security {
namespace {

int WrappedHeight(HDC dc, const std::u16string& text, int width) {
    RECT box{0, 0, width, 0};
    ::DrawTextW(dc, base::Wide(text), static_cast<int>(text.size()), &box,
                DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    return box.bottom - box.top;
}

TEST(PasswordDialogLayoutTest, EveryDescriptionFitsItsBoxAt96And144Dpi) {
    for (const UINT dpi : {96u, 144u}) {
        SCOPED_TRACE(dpi);
        ui::FontSet fonts;
        ASSERT_TRUE(fonts.Build(dpi));
        HDC dc = ::GetDC(nullptr);
        ASSERT_NE(dc, nullptr);
        const HGDIOBJ previous = ::SelectObject(dc, fonts.Get(ui::FontRole::kText));
        for (int mode = 0; mode <= 3; ++mode) {
            for (int reason = 0; reason <= (mode == 0 ? 5 : 0); ++reason) {
                SCOPED_TRACE("mode " + std::to_string(mode) + ", reason " + std::to_string(reason));
                const PasswordDialogShape shape = PasswordDialogShapeFor(mode, reason);
                const int needed = WrappedHeight(dc, shape.description, ui::Scale(408, dpi));
                EXPECT_LE(needed, ui::Scale(shape.descriptionHeight, dpi));
                EXPECT_GT(needed, 0);
            }
        }
        ::SelectObject(dc, previous);
        ::ReleaseDC(nullptr, dc);
    }
}

}  // namespace
}  // namespace prm::security
