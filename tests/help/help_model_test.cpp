#include "help/help_model.h"

#include <gtest/gtest.h>

#include "hotkeys/fake_hotkey_platform.h"

namespace prm::help {
namespace {

TEST(HelpRows, KeysStatesAndFailures) {
    storage::AppSettings settings;
    settings.topmostHotkeyVk = 0;
    settings.clockWheelVolume = false;
    hotkeys::test::FakeHotkeyPlatform fake;
    fake.refused[{3, 0x56}] = 1409;
    hotkeys::HotkeyTable table(settings, fake);
    table.RegisterAll(nullptr);

    const auto rows = BuildHelpRows(table, settings);
    EXPECT_EQ(rows[0].feature, u"기호판");
    EXPECT_EQ(rows[0].key, u"Ctrl+Alt+D");
    EXPECT_EQ(rows[0].state, u"사용 중 (전역)");
    EXPECT_FALSE(rows[0].failed);
    EXPECT_EQ(rows[1].key, u"Ctrl+Alt+V");
    EXPECT_EQ(rows[1].state, u"등록 실패 · 다른 프로그램이 사용 중");
    EXPECT_TRUE(rows[1].failed);
    EXPECT_EQ(rows[2].feature, u"색상 작업창 바로 열기");
    EXPECT_EQ(rows[2].key, u"미지정");
    EXPECT_EQ(rows[2].state, u"미지정");
    EXPECT_EQ(rows[3].feature, u"소리 끄고 켜기");
    EXPECT_EQ(rows[3].key, u"Pause");
    EXPECT_EQ(rows[6].feature, u"윈도우캡쳐 단축키 추가");
    EXPECT_EQ(rows[7].state, u"꺼짐");
    EXPECT_EQ(rows[8].key, u"미지정");
    EXPECT_EQ(rows[8].state, u"기호판 안에서만 작동");
    EXPECT_EQ(rows[9].key, u"등록한 약어 입력");

    settings.topmostHotkeyVk = 0x54;
    settings.clockWheelVolume = true;
    const auto again = BuildHelpRows(table, settings);
    EXPECT_EQ(again[7].state, u"켜짐");
    EXPECT_EQ(again[8].key, u"Alt+T");
}

TEST(HelpDescription, FollowsTheOptions) {
    storage::AppSettings settings;
    settings.trayStart = false;
    std::u16string text = HelpDescription(settings);
    EXPECT_EQ(text.rfind(u"■ 기호판: ", 0), 0u);
    const std::u16string trayOff = u"꺼짐 - 직접 실행하면 기호판을 엽니다(로그인 자동 실행은 항상 창 없음).";
    EXPECT_EQ(text.substr(text.size() - trayOff.size()), trayOff);
    EXPECT_NE(text.find(u"대치 꺼짐 - 같은 입력칸에서 이어서 친 약어를 인식합니다. 대소문자 무시 켜짐 - 영문"),
              std::u16string::npos);

    settings.trayStart = true;
    settings.snippetTextMatch = true;
    settings.snippetIgnoreCase = false;
    text = HelpDescription(settings);
    EXPECT_NE(text.find(u"트레이에서 시작 켜짐 - 직접 실행해도 창 없이 시작합니다(로그인"), std::u16string::npos);
    EXPECT_NE(text.find(u"대치 켜짐 - 입력 기록이 끊겼어도"), std::u16string::npos);
    EXPECT_NE(text.find(u"무시 꺼짐 - 등록한 영문 대소문자 그대로만 인식합니다.\n■ 미니"), std::u16string::npos);
}

TEST(VersionText, FromTheResourceOrTheFallback) {
    EXPECT_EQ(VersionText(FileVersion{1, 4, 12, 0}), u"버전 1.4.12.0");
    EXPECT_EQ(VersionText(FileVersion{65535, 0, 7, 300}), u"버전 65535.0.7.300");
    EXPECT_EQ(VersionText(std::nullopt), u"버전 1.4.12");
    EXPECT_EQ(std::u16string(kProgramVersion), PRM_PROJECT_VERSION);
}

}  // namespace
}  // namespace prm::help
