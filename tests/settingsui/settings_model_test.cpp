#include "settingsui/settings_model.h"

#include <gtest/gtest.h>

#include "hotkeys/fake_hotkey_platform.h"
#include "hotkeys/key_capture.h"

namespace prm::settingsui {
namespace {

class SettingsRowsTest : public ::testing::Test {
protected:
    storage::AppSettings settings;
    hotkeys::test::FakeHotkeyPlatform fake;
};

TEST_F(SettingsRowsTest, RowsShowKeysStatesAndWhatTheButtonsAllow) {
    fake.refused[{3, 0x56}] = 1409;  // Ctrl+Alt+V held by another program
    hotkeys::HotkeyTable table(settings, fake);
    table.RegisterAll(nullptr);

    auto rows = BuildSettingsRows(table, hotkeys::PaletteLocalHotkey(settings), -1);
    EXPECT_EQ(rows[0].keyText, u"Ctrl+Alt+D");
    EXPECT_EQ(rows[0].statusText, u"사용 중");
    EXPECT_FALSE(rows[0].failed);
    EXPECT_EQ(rows[1].keyText, u"Ctrl+Alt+V");
    EXPECT_EQ(rows[1].statusText, u"등록 실패");
    EXPECT_TRUE(rows[1].failed);
    EXPECT_TRUE(rows[1].clearEnabled);
    // The workspace key has none by default: "미지정" twice and nothing to clear.
    EXPECT_EQ(rows[2].keyText, u"미지정");
    EXPECT_EQ(rows[2].statusText, u"미지정");
    EXPECT_FALSE(rows[2].clearEnabled);
    EXPECT_TRUE(rows[2].changeEnabled);
    EXPECT_EQ(rows[3].keyText, u"Alt+T");
    EXPECT_TRUE(rows[3].statusText.empty());
    EXPECT_FALSE(rows[3].failed);

    rows = BuildSettingsRows(table, {}, 3);
    EXPECT_EQ(rows[3].keyText, u"키를 누르세요…");
    EXPECT_EQ(rows[0].keyText, u"Ctrl+Alt+D");
    for (const SettingsRow& row : rows) {
        EXPECT_FALSE(row.changeEnabled);
        EXPECT_FALSE(row.defaultEnabled);
        EXPECT_FALSE(row.clearEnabled);
    }
    rows = BuildSettingsRows(table, {}, -1);
    EXPECT_EQ(rows[3].keyText, u"미지정");
    EXPECT_FALSE(rows[3].clearEnabled);
}

TEST_F(SettingsRowsTest, StartupSummaryListsFailedGlobalRowsInOrder) {
    hotkeys::HotkeyTable clean(settings, fake);
    clean.RegisterAll(nullptr);
    EXPECT_EQ(StartupFailureSummary(clean), u"");
    clean.UnregisterAll();

    settings.colorWorkspaceHotkeyMods = 3;
    settings.colorWorkspaceHotkeyVk = 0x57;
    settings.miniMuteMods = 3;  // a mini tool's failure belongs to the mini tools window, not here
    settings.miniMuteVk = 0x58;
    fake.refused[{3, 0x57}] = 1409;
    fake.refused[{3, 0x56}] = 1409;
    fake.refused[{3, 0x58}] = 1409;
    hotkeys::HotkeyTable table(settings, fake);
    table.RegisterAll(nullptr);
    EXPECT_EQ(StartupFailureSummary(table),
              u"색상 추출(Ctrl+Alt+V): 등록 실패 · 다른 프로그램이 사용 중\r\n"
              u"색상 작업창 바로 열기(Ctrl+Alt+W): 등록 실패 · 다른 프로그램이 사용 중");
}

TEST(SettingsCapture, ResultsThatCancel) {
    EXPECT_TRUE(hotkeys::CaptureResultCancels(0, 0));
    EXPECT_TRUE(hotkeys::CaptureResultCancels(0x1B, 0));
    EXPECT_FALSE(hotkeys::CaptureResultCancels(0x1B, 4));  // Shift+Esc goes on to be refused by the key rules
    EXPECT_FALSE(hotkeys::CaptureResultCancels(0x54, 4));
}

TEST(ProtectionSection, StatusButtonsAndNoteByState) {
    struct Row {
        const char* name;
        ProtectionInput input;
        const char16_t* status;
        bool passwordButtons;
        bool enabled;
    };
    const Row rows[] = {
        {"default mode", {false, false, false, true}, u"비밀번호 보호: 꺼짐 (기본 암호화)", false, true},
        {"password, locked", {true, true, false, true}, u"비밀번호 보호: 켜짐 (잠김)", true, true},
        {"password, unlocked",
         {true, false, false, true},
         u"비밀번호 보호: 켜짐 (이번 실행에서 잠금 해제됨)",
         true,
         true},
        {"switch pending",
         {true, false, true, true},
         u"비밀번호 설정 변경 마무리 대기 중 - 편집·저장이 잠시 막혀 있습니다",
         true,
         false},
        {"folder not writable", {false, false, false, false}, u"비밀번호 보호: 꺼짐 (기본 암호화)", false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ProtectionSection section = BuildProtectionSection(row.input);
        EXPECT_EQ(section.status, row.status);
        EXPECT_EQ(section.showEnable, !row.passwordButtons);
        EXPECT_EQ(section.showChange, row.passwordButtons);
        EXPECT_EQ(section.showDisable, row.passwordButtons);
        EXPECT_EQ(section.buttonsEnabled, row.enabled);
    }

    const auto plain = BuildProtectionSection({false, false, false, true}).noteRuns;
    ASSERT_EQ(plain.size(), 2u);  // no password, so nothing asks for one
    EXPECT_EQ(plain[0].text.rfind(u"기본 모드: ", 0), 0u);
    EXPECT_EQ(plain[1].text.rfind(u"\n일반 설정", 0), 0u);
    const auto password = BuildProtectionSection({true, true, false, true}).noteRuns;
    ASSERT_EQ(password.size(), 3u);
    EXPECT_EQ(password[0].text.rfind(u"기호·텍스트 대치 파일을 비밀번호에서", 0), 0u);
    EXPECT_EQ(password[1].text, u"실행 후 처음 기호 · 상용구 기능을 사용하려 할때 비밀번호를 묻게 됩니다.");
    EXPECT_EQ(password[1].color, 0x00BE5400);
    EXPECT_EQ(password[0].color, ui::kSystemTextColor);
    EXPECT_EQ(password[2].text, plain[1].text);
}

TEST(DataLocation, SaysWhenTheFolderCannotBeWritten) {
    EXPECT_EQ(DataLocationText(u"C:\\P\\data", true), u"저장 위치: C:\\P\\data");
    EXPECT_EQ(DataLocationText(u"C:\\P\\data", false),
              u"저장 위치: C:\\P\\data\r\n(쓸 수 없음 - 변경 내용이 저장되지 않습니다)");
}

TEST(ApplyOption, SavesOrPutsTheOldValueBack) {
    bool field = false;
    int saves = 0;
    bool seenDuringSave = false;
    std::u16string message;
    const SaveFunction ok = [&](std::u16string&) {
        ++saves;
        seenDuringSave = field;
        return true;
    };
    const SaveFunction fails = [&](std::u16string& m) {
        ++saves;
        seenDuringSave = field;
        m = u"액세스가 거부되었습니다. (오류 5)";
        return false;
    };
    EXPECT_EQ(ApplyOption(field, false, ok, message), OptionResult::kUnchanged);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(ApplyOption(field, true, fails, message), OptionResult::kRolledBack);
    EXPECT_TRUE(seenDuringSave);  // the new value is what the save writes
    EXPECT_FALSE(field);
    EXPECT_EQ(message, u"액세스가 거부되었습니다. (오류 5)");
    EXPECT_EQ(ApplyOption(field, true, ok, message), OptionResult::kSaved);
    EXPECT_TRUE(field);
}

}  // namespace
}  // namespace prm::settingsui
