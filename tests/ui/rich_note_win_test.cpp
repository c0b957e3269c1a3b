#include "ui/rich_note_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "ui/window_base_win.h"

namespace prm::ui {
namespace {

class Host : public WindowBase {};

TEST(RichNoteWindow, TakesRunsExposesTheirTextAndMeasuresByWidth) {
    ASSERT_TRUE(RegisterWindowClasses());
    Host host;
    ASSERT_NE(CreateTopLevel(&host, u"", WS_OVERLAPPEDWINDOW, 0, 0, 0, 400, 300, nullptr), nullptr);
    HWND note = CreateRichNote(host.hwnd, 7);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(::GetDlgItem(host.hwnd, 7), note);

    SetRichNoteRuns(
        note, {{u"경고: ", 0x0000C0}, {u"기존 파일은 그대로입니다. averyveryverylongwordindeed", kSystemTextColor}},
        nullptr);
    EXPECT_EQ(GetWindowTextString(note), u"경고: 기존 파일은 그대로입니다. averyveryverylongwordindeed");

    const int wide = MeasureRichNote(note, 2000);
    const int narrow = MeasureRichNote(note, 60);
    const int tiny = MeasureRichNote(note, 1);
    EXPECT_GT(wide, 0);
    EXPECT_GT(narrow, wide);
    EXPECT_GT(tiny, narrow);  // one character per line, the long word broken up
    EXPECT_EQ(MeasureRichNote(note, 0), 0);
    EXPECT_EQ(MeasureRichNote(host.hwnd, 100), 0);  // not a note
    EXPECT_EQ(MeasureRichNote(nullptr, 100), 0);

    ::UpdateWindow(note);        // paints through the same layout
    ::DestroyWindow(host.hwnd);  // the note deletes itself with its window
}

}  // namespace
}  // namespace prm::ui
