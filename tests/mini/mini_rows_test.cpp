#include "mini/mini_rows.h"

#include <gtest/gtest.h>

#include "hotkeys/fake_hotkey_platform.h"
#include "hotkeys/key_capture.h"

namespace prm::mini {
namespace {

TEST(MiniRows, IdleCapturingAndFailedRows) {
    storage::AppSettings settings;
    settings.miniMuteVk = 0;  // no key
    hotkeys::test::FakeHotkeyPlatform fake;
    fake.refused[{1, 0x47}] = 1409;
    hotkeys::HotkeyTable table(settings, fake);
    table.RegisterAll(nullptr);

    auto rows = BuildMiniRows(table, -1);
    EXPECT_EQ(rows[0].name, u"소리 끄고 켜기");
    EXPECT_EQ(rows[0].keyText, u"미지정");
    EXPECT_EQ(rows[0].statusText, u"미지정");
    EXPECT_FALSE(rows[0].clearEnabled);
    EXPECT_TRUE(rows[0].changeEnabled);
    EXPECT_EQ(rows[1].keyText, u"Ctrl+Insert");
    EXPECT_EQ(rows[1].statusText, u"사용 중");
    EXPECT_FALSE(rows[1].failed);
    EXPECT_EQ(rows[2].function, 5);
    EXPECT_EQ(rows[2].keyText, u"Alt+G");
    EXPECT_EQ(rows[2].statusText, u"등록 실패 · 다른 프로그램이 사용 중");
    EXPECT_TRUE(rows[2].failed);
    EXPECT_TRUE(rows[2].clearEnabled);  // a failed key can still be cleared
    EXPECT_EQ(rows[3].keyText, u"Alt+PrtSc");

    rows = BuildMiniRows(table, 2);
    EXPECT_EQ(rows[2].keyText, u"키를 누르세요… (Esc: 취소)");
    EXPECT_EQ(rows[1].keyText, u"Ctrl+Insert");
    for (const MiniRow& row : rows) {
        EXPECT_FALSE(row.changeEnabled);
        EXPECT_FALSE(row.defaultEnabled);
        EXPECT_FALSE(row.clearEnabled);
    }
}

TEST(MiniRows, CaptureResultsThatCancel) {
    EXPECT_TRUE(hotkeys::CaptureResultCancels(0, 0));
    EXPECT_TRUE(hotkeys::CaptureResultCancels(0, 3));
    EXPECT_TRUE(hotkeys::CaptureResultCancels(0x1B, 0));
    EXPECT_FALSE(hotkeys::CaptureResultCancels(0x1B, 4));  // Shift+Esc is applied (and refused by the rules)
    EXPECT_FALSE(hotkeys::CaptureResultCancels(0x44, 3));
}

}  // namespace
}  // namespace prm::mini
