#include <gtest/gtest.h>

#include "hotkeys/fake_hotkey_platform.h"
#include "hotkeys/hotkey_registry.h"

namespace prm::hotkeys {
namespace {

constexpr int kPalette = 1, kColorPick = 2, kMute = 3, kTopmost = 4, kSearch = 5, kCapture = 6, kWorkspace = 7;

class HotkeyTableTest : public ::testing::Test {
protected:
    HotkeyTableTest() {
        fake.errorTexts[5] = u"액세스가 거부되었습니다.\r\n";
        fake.keyNames[0x1B] = u"Esc";
    }

    std::u16string Start() {
        std::u16string summary;
        table.RegisterAll(&summary);
        return summary;
    }
    bool Change(int n, uint32_t mods, uint32_t vk) { return table.Change(n, mods, vk, message); }

    storage::AppSettings settings;
    test::FakeHotkeyPlatform fake;
    HotkeyTable table{settings, fake};
    std::u16string message;
};

TEST(HotkeyFunctions, NamesAndDefaults) {
    EXPECT_EQ(HotkeyFunctionName(kPalette), u"기호판");
    EXPECT_EQ(HotkeyFunctionName(kSearch), u"현재 선택된 문구를 구글로 검색");
    EXPECT_EQ(HotkeyFunctionName(kWorkspace), u"색상 작업창 바로 열기");
    EXPECT_EQ(HotkeyFunctionName(-1), u"기호판 항상 위로");
    EXPECT_EQ(HotkeyFunctionName(0), u"");
    EXPECT_EQ(HotkeyFunctionName(8), u"");
    const KeyCombo expected[] = {{3, 0x44}, {3, 0x56}, {0, 0x13}, {2, 0x2D}, {1, 0x47}, {1, 0x2C}, {0, 0}};
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(DefaultHotkey(n), expected[n - 1]);
    }
}

TEST(HotkeyErrorText, TrimsTrailingLineEndsSpacesAndStops) {
    EXPECT_EQ(HotkeyErrorText(u"잘못된 창 핸들입니다.\r\n", 1400), u"잘못된 창 핸들입니다 (오류 1400)");
    EXPECT_EQ(HotkeyErrorText(u"Access denied. . \r\n", 5), u"Access denied (오류 5)");
    EXPECT_EQ(HotkeyErrorText(u" .\r\n", 4294967295u), u"알 수 없는 오류 (오류 4294967295)");
    EXPECT_EQ(HotkeyErrorText(u"", 0), u"알 수 없는 오류 (오류 0)");
}

TEST_F(HotkeyTableTest, DefaultsRegisterInOrderWithEvenIds) {
    EXPECT_EQ(Start(), u"");
    ASSERT_EQ(fake.calls.size(), 6u);  // ColorWorkspace has no key
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(fake.calls[n - 1].id, 256 + 2 * n);
        EXPECT_EQ(table.Slot(n).state, RegState::kRegistered);
        EXPECT_EQ(table.StatusText(n), u"사용 중");
        EXPECT_FALSE(table.Failed(n));
    }
    EXPECT_EQ(table.StatusText(kWorkspace), u"미지정");
    EXPECT_FALSE(table.Failed(kWorkspace));
}

// A hand-edited settings.ini: start-up registers what it can, marks the rest and never asks the system about a
// combination refused by the rules or held by a lower-numbered function.
TEST_F(HotkeyTableTest, StartUpMarksWhatItCannotRegister) {
    settings.colorHotkeyMods = 3;  // ColorPick on the palette's Ctrl+Alt+D
    settings.colorHotkeyVk = 0x44;
    settings.miniMuteVk = 0x5B;  // the Windows key
    settings.miniTopMods = 3;
    settings.miniTopVk = 0x2E;  // Ctrl+Alt+Delete
    settings.miniCaptureVk = 300;
    settings.colorWorkspaceHotkeyMods = 2;
    settings.colorWorkspaceHotkeyVk = 0xE7;
    fake.refused[{1, 0x47}] = 1409;  // another program holds Alt+G
    const std::u16string summary = Start();

    EXPECT_EQ(summary,
              u"색상 추출: Ctrl+Alt+D 조합은 이 프로그램의 '기호판' 기능에서 사용 중입니다.\n"
              u"소리 끄고 켜기: VK5B는 단축키로 쓸 수 없는 키입니다.\n"
              u"현재 창 항상 위로: Ctrl+Alt+Delete는 Windows가 시스템 기능에 쓰는 예약 조합이라 등록할 수 없습니다.\n"
              u"현재 선택된 문구를 구글로 검색: Alt+G 조합은 다른 프로그램이 이미 등록해 쓰고 있습니다(오류 1409).\n"
              u"윈도우캡쳐 단축키 추가: Alt+VK12C는 단축키로 쓸 수 없는 키입니다.\n"
              u"색상 작업창 바로 열기: Ctrl+VKE7는 단축키로 쓸 수 없는 키입니다.");
    ASSERT_EQ(fake.calls.size(), 2u);  // only the palette and the search key reach the system
    EXPECT_EQ(fake.calls[1].vk, 0x47u);

    EXPECT_EQ(table.Slot(kColorPick).state, RegState::kOwnConflict);
    EXPECT_EQ(table.Slot(kColorPick).conflictWith, kPalette);
    EXPECT_EQ(table.StatusText(kColorPick), u"등록 실패 · 이 프로그램의 '기호판' 기능에서 사용 중");
    EXPECT_EQ(table.StatusText(kMute), u"등록 실패 · 지원하지 않는 키");
    EXPECT_EQ(table.StatusText(kTopmost), u"등록 실패 · Windows 예약 조합");
    EXPECT_EQ(table.StatusText(kSearch), u"등록 실패 · 다른 프로그램이 사용 중");
    EXPECT_EQ(table.Status(kSearch).error, 1409u);
    for (int n = 2; n <= 7; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(table.Failed(n));
        EXPECT_EQ(table.Slot(n).id, 0);
    }
}

TEST_F(HotkeyTableTest, StartUpFailureTextsForWinAndOtherErrors) {
    settings.colorWorkspaceHotkeyMods = 10;  // Ctrl+Win+K, held by "Windows"
    settings.colorWorkspaceHotkeyVk = 'K';
    fake.refused[{10, 'K'}] = 1409;
    fake.refused[{1, 0x47}] = 5;
    const std::u16string summary = Start();
    EXPECT_EQ(
        summary,
        u"현재 선택된 문구를 구글로 검색: Alt+G 등록 실패: 액세스가 거부되었습니다 (오류 5)\n"
        u"색상 작업창 바로 열기: Ctrl+Win+K 조합은 Windows 또는 다른 프로그램이 이미 등록해 쓰고 있습니다(오류 1409).");
    EXPECT_EQ(table.StatusText(kSearch), u"등록 실패 · 오류 5");
    EXPECT_EQ(table.StatusText(kWorkspace), u"등록 실패 · Windows 또는 다른 프로그램이 사용 중");
}

TEST_F(HotkeyTableTest, PaletteLocalComboRegistersAtStartButIsRefusedInteractively) {
    settings.colorWorkspaceHotkeyMods = 1;  // Alt+T, the palette's own key
    settings.colorWorkspaceHotkeyVk = 'T';
    EXPECT_EQ(Start(), u"");
    EXPECT_EQ(table.Slot(kWorkspace).state, RegState::kRegistered);
    EXPECT_EQ(table.FindConflict(kSearch, 1, 'T', false), kWorkspace);

    settings.colorWorkspaceHotkeyVk = 0;
    table.RegisterAll(nullptr);
    EXPECT_EQ(table.FindConflict(kSearch, 1 | 0x4000, 'T', false), -1);
    EXPECT_FALSE(Change(kSearch, 1, 'T'));
    EXPECT_EQ(message,
              u"등록하지 않음: Alt+T 조합은 이 프로그램의 '기호판 항상 위로' 기능에서 사용 중입니다. 기존 Alt+G을(를) "
              u"그대로 사용합니다.");
}

TEST_F(HotkeyTableTest, ChangeAlternatesIdsAndStaleIdIsIgnored) {
    Start();
    const int even = 256 + 2 * kSearch;
    EXPECT_EQ(table.FunctionForId(even), kSearch);

    ASSERT_TRUE(Change(kSearch, 3, 'K'));
    EXPECT_EQ(message, u"현재 선택된 문구를 구글로 검색 단축키를 Ctrl+Alt+K(으)로 등록했습니다.");
    EXPECT_EQ(table.Slot(kSearch).id, even + 1);
    EXPECT_EQ(settings.miniSearchMods, 3u);
    EXPECT_EQ(settings.miniSearchVk, 0x4Bu);
    EXPECT_EQ(fake.unregistered.back(), even);  // the old one goes only after the save
    EXPECT_EQ(table.FunctionForId(even), 0);
    EXPECT_EQ(table.FunctionForId(even + 1), kSearch);

    ASSERT_TRUE(Change(kSearch, 2, 'K'));
    EXPECT_EQ(table.Slot(kSearch).id, even);
    EXPECT_EQ(table.FunctionForId(even + 1), 0);
    EXPECT_EQ(table.FunctionForId(even), kSearch);
    EXPECT_EQ(fake.active.size(), 6u);
}

TEST_F(HotkeyTableTest, DispatchDecoding) {
    Start();
    struct Row {
        int id;
        int function;
    };
    const Row rows[] = {{0, 0},   {1, 0},   {255, 0}, {256, 0}, {257, 0}, {258, 1}, {259, 0},
                        {266, 5}, {268, 6}, {270, 0}, {271, 0}, {272, 0}, {-5, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(table.FunctionForId(row.id), row.function);
    }
    table.UnregisterAll();
    EXPECT_EQ(table.FunctionForId(258), 0);
    EXPECT_TRUE(fake.active.empty());
    EXPECT_EQ(table.Slot(kPalette).state, RegState::kNone);
    EXPECT_EQ(table.Slot(kPalette).vk, 0x44u);  // the other fields stay
}

TEST_F(HotkeyTableTest, RefusalsLeaveRegistrationAndSettingsAlone) {
    Start();
    settings.colorWorkspaceHotkeyMods = 3;
    settings.colorWorkspaceHotkeyVk = 'Q';  // stored but never registered: still a clash partner
    fake.refused[{3, 'J'}] = 1409;
    fake.refused[{3, 'U'}] = 5;
    const std::u16string keepsSearch = u" 기존 Alt+G을(를) 그대로 사용합니다.";
    struct Row {
        const char* name;
        int function;
        uint32_t mods;
        uint32_t vk;
        std::u16string message;
    };
    const Row rows[] = {
        {"A alone for a mini tool", kSearch, 0, 'A',
         u"등록하지 않음: A는 일반 타이핑과 겹칩니다. Ctrl·Alt·Win 중 하나를 함께 누르세요(Pause·Scroll Lock·Insert·"
         u"F1~F24 같은 특수키는 단독으로 쓸 수 있습니다)." +
             keepsSearch},
        {"Insert alone for the palette", kPalette, 0, 0x2D,
         u"등록하지 않음: Insert는 일반 타이핑과 겹칩니다. Ctrl·Alt·Win 중 하나를 함께 누르세요. 기존 Ctrl+Alt+D을(를) "
         u"그대로 사용합니다."},
        {"Shift+Esc", kSearch, 4, 0x1B,
         u"등록하지 않음: Shift+Esc는 일반 타이핑과 겹칩니다. Ctrl·Alt·Win 중 하나를 함께 누르세요(Pause·Scroll Lock·"
         u"Insert·F1~F24 같은 특수키는 단독으로 쓸 수 있습니다)." +
             keepsSearch},
        {"Win+Shift+S for Capture", kCapture, 12, 'S',
         u"등록하지 않음: Win+Shift+S는 Windows 기본 캡처 키입니다. 기본 키에 더해 쓸 다른 키를 지정하세요. 기존 "
         u"Alt+PrtSc을(를) 그대로 사용합니다."},
        {"Win+Shift+S for Palette", kPalette, 12, 'S',
         u"등록하지 않음: Shift+Win+S는 Windows가 시스템 기능에 쓰는 예약 조합이라 등록할 수 없습니다. 기존 "
         u"Ctrl+Alt+D을(를) 그대로 사용합니다."},
        {"own conflict with the palette", kSearch, 3, 'D',
         u"등록하지 않음: Ctrl+Alt+D 조합은 이 프로그램의 '기호판' 기능에서 사용 중입니다." + keepsSearch},
        {"clash with a stored, unregistered key", kSearch, 3, 'Q',
         u"등록하지 않음: Ctrl+Alt+Q 조합은 이 프로그램의 '색상 작업창 바로 열기' 기능에서 사용 중입니다." +
             keepsSearch},
        {"held by another program", kSearch, 3, 'J',
         u"등록하지 않음: Ctrl+Alt+J 조합은 다른 프로그램이 이미 등록해 쓰고 있습니다(오류 1409)." + keepsSearch},
        {"another system error", kSearch, 3, 'U',
         u"등록하지 않음: Ctrl+Alt+U 등록 실패: 액세스가 거부되었습니다 (오류 5)" + keepsSearch},
        {"reserved Alt+F4", kSearch, 1, 0x73,
         u"등록하지 않음: Alt+F4는 Windows가 시스템 기능에 쓰는 예약 조합이라 등록할 수 없습니다." + keepsSearch},
        {"unsupported Caps Lock", kSearch, 2, 0x14,
         u"등록하지 않음: Ctrl+VK14는 단축키로 쓸 수 없는 키입니다." + keepsSearch},
    };
    const storage::AppSettings before = settings;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const size_t callsBefore = fake.calls.size();
        EXPECT_FALSE(Change(row.function, row.mods, row.vk));
        EXPECT_EQ(message, row.message);
        EXPECT_EQ(settings, before);
        EXPECT_EQ(fake.saves, 0);
        EXPECT_EQ(table.Slot(row.function).state, RegState::kRegistered);
        EXPECT_EQ(table.FunctionForId(256 + 2 * row.function), row.function);
        const bool reachesSystem = row.vk == 'J' || row.vk == 'U';
        EXPECT_EQ(fake.calls.size(), callsBefore + (reachesSystem ? 1 : 0));
    }
    EXPECT_EQ(fake.unregistered.size(), 0u);
}

TEST_F(HotkeyTableTest, SuffixSaysWhatStaysInForce) {
    fake.refused[{1, 0x47}] = 1409;
    Start();
    // Not registered but stored: the same combination is tried again, and the failure keeps the setting.
    EXPECT_FALSE(Change(kSearch, 1, 'G'));
    EXPECT_EQ(
        message,
        u"등록하지 않음: Alt+G 조합은 다른 프로그램이 이미 등록해 쓰고 있습니다(오류 1409). 설정은 바꾸지 않았습니다.");
    EXPECT_EQ(fake.calls.back().vk, 0x47u);
    // No key at all.
    EXPECT_FALSE(Change(kWorkspace, 0, 'A'));
    EXPECT_EQ(message,
              u"등록하지 않음: A는 일반 타이핑과 겹칩니다. Ctrl·Alt·Win 중 하나를 함께 누르세요. 단축키 없이 둡니다.");
    // Once the other program lets go, the same press succeeds.
    fake.refused.clear();
    EXPECT_TRUE(Change(kSearch, 1, 'G'));
    EXPECT_EQ(table.Slot(kSearch).state, RegState::kRegistered);
}

TEST_F(HotkeyTableTest, SameCombinationWhileRegisteredChangesNothing) {
    Start();
    const size_t calls = fake.calls.size();
    EXPECT_TRUE(Change(kMute, 0x4000, 0x13));  // extra bits are masked
    EXPECT_EQ(message, u"소리 끄고 켜기 단축키 Pause 사용 중(변경 없음).");
    EXPECT_EQ(fake.calls.size(), calls);
    EXPECT_EQ(fake.saves, 0);
}

TEST_F(HotkeyTableTest, SaveFailureWithdrawsTheNewRegistration) {
    Start();
    fake.failSave = true;
    EXPECT_FALSE(Change(kSearch, 3, 'K'));
    EXPECT_EQ(
        message,
        u"바꾸지 않음: 설정 파일에 저장하지 못했습니다. 액세스가 거부되었습니다. (오류 5) 기존 Alt+G을(를) 그대로 "
        u"사용합니다.");
    EXPECT_EQ(fake.unregistered, std::vector<int>{267});
    EXPECT_EQ(settings.miniSearchMods, 1u);
    EXPECT_EQ(settings.miniSearchVk, 0x47u);
    EXPECT_EQ(table.FunctionForId(266), kSearch);
    EXPECT_EQ(fake.active.at(266), std::make_pair(1u, 0x47u));

    // Clearing under a failing save keeps the registration too.
    EXPECT_FALSE(Change(kSearch, 0, 0));
    EXPECT_EQ(message,
              u"해제하지 않음: 설정 파일에 저장하지 못했습니다. 액세스가 거부되었습니다. (오류 5) 기존 Alt+G을(를) "
              u"그대로 사용합니다.");
    EXPECT_EQ(settings.miniSearchVk, 0x47u);
    EXPECT_EQ(table.FunctionForId(266), kSearch);
}

TEST_F(HotkeyTableTest, ClearingUnregistersAndTopmostReleasesItsMarks) {
    Start();
    EXPECT_TRUE(Change(kSearch, 0, 0));
    EXPECT_EQ(message, u"현재 선택된 문구를 구글로 검색 단축키를 해제했습니다.");
    EXPECT_EQ(settings.miniSearchVk, 0u);
    EXPECT_EQ(fake.active.count(266), 0u);
    EXPECT_EQ(table.StatusText(kSearch), u"미지정");
    EXPECT_EQ(fake.topmostReleases, 0);

    EXPECT_TRUE(Change(kTopmost, 0, 0));
    EXPECT_EQ(fake.topmostReleases, 1);
}

TEST_F(HotkeyTableTest, ResetToDefault) {
    Start();
    ASSERT_TRUE(Change(kSearch, 3, 'K'));
    EXPECT_TRUE(table.ResetToDefault(kSearch, message));
    EXPECT_EQ(message, u"기본값으로 되돌림: 현재 선택된 문구를 구글로 검색 단축키를 Alt+G(으)로 등록했습니다.");
    EXPECT_EQ(settings.miniSearchMods, 1u);

    settings.colorWorkspaceHotkeyMods = 3;
    ASSERT_TRUE(Change(kWorkspace, 3, 'W'));
    EXPECT_TRUE(table.ResetToDefault(kWorkspace, message));
    EXPECT_EQ(message, u"기본값으로 되돌림: '색상 작업창 바로 열기'의 기본값은 미지정입니다(등록 해제).");
    EXPECT_EQ(settings.colorWorkspaceHotkeyVk, 0u);
    EXPECT_EQ(table.StatusText(kWorkspace), u"미지정");

    // A refused reset keeps ChangeHotkey's message.
    fake.refused[{1, 0x2C}] = 1409;
    ASSERT_TRUE(Change(kCapture, 1, 0x2D));
    EXPECT_FALSE(table.ResetToDefault(kCapture, message));
    EXPECT_EQ(
        message,
        u"등록하지 않음: Alt+PrtSc 조합은 다른 프로그램이 이미 등록해 쓰고 있습니다(오류 1409). 기존 Alt+Insert을(를) "
        u"그대로 사용합니다.");
}

TEST_F(HotkeyTableTest, PaletteLocalRule) {
    Start();
    struct Row {
        const char* name;
        uint32_t mods;
        uint32_t vk;
        bool ok;
        std::u16string message;
    };
    const Row rows[] = {
        {"needs Ctrl or Alt", 8, 'T', false,
         u"등록하지 않음: 조합 입력창의 글자 입력과 겹치지 않게 Ctrl 또는 Alt를 함께 누르세요."},
        {"Shift alone", 4, 'T', false,
         u"등록하지 않음: 조합 입력창의 글자 입력과 겹치지 않게 Ctrl 또는 Alt를 함께 누르세요."},
        {"a global function's key", 3, 'D', false,
         u"등록하지 않음: Ctrl+Alt+D 조합은 이 프로그램의 '기호판' 기능에서 사용 중입니다."},
        {"set", 2, 'T', true, u"‘기호판 항상 위로’ 단축키: Ctrl+T (기호판 안에서만)"},
        {"clear", 0, 0, true, u"‘기호판 항상 위로’ 단축키를 해제했습니다. 기호판 위쪽 버튼은 그대로 쓸 수 있습니다."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(table.ChangePaletteLocal(row.mods, row.vk, message), row.ok);
        EXPECT_EQ(message, row.message);
    }
    EXPECT_EQ(settings.topmostHotkeyVk, 0u);
    fake.failSave = true;
    EXPECT_FALSE(table.ChangePaletteLocal(1, 'T', message));
    EXPECT_EQ(message, u"바꾸지 않음: 설정 파일에 저장하지 못했습니다. 액세스가 거부되었습니다. (오류 5)");
    EXPECT_EQ(settings.topmostHotkeyVk, 0u);
}

TEST_F(HotkeyTableTest, ReRegistrationAfterReloadFollowsTheNewSettings) {
    Start();
    table.UnregisterAll();
    settings.miniSearchMods = 3;
    settings.miniSearchVk = 'K';
    EXPECT_EQ(Start(), u"");
    EXPECT_EQ(fake.active.at(266), std::make_pair(3u, 0x4Bu));
    EXPECT_EQ(fake.active.size(), 6u);
}

}  // namespace
}  // namespace prm::hotkeys
