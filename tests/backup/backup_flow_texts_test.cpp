#include "backup/backup_flow_texts.h"

#include <gtest/gtest.h>

#include "backup/backup_texts.h"
#include "base/utf8.h"
#include "palette/palette_defaults.h"

namespace prm::backup {
namespace {

TEST(BackupFlowTextsTest, TimesAndTheDefaultFileNameArePaddedDecimal) {
    const storage::LocalTime time{2027, 1, 2, 3, 4, 59};
    EXPECT_EQ(BackupTimeText(time), u"2027-01-02 03:04");
    EXPECT_EQ(DefaultBackupFileName(time), u"파로민_백업_20270102_0304.prmbak");
    EXPECT_EQ(DefaultBackupFileName({2026, 12, 31, 23, 59, 0}), u"파로민_백업_20261231_2359.prmbak");
}

TEST(BackupFlowTextsTest, EveryHeaderRefusalHasItsBox) {
    EXPECT_EQ(HeaderRefusalText(BackupStatus::kNotABackup), text::kNotABackupBox);
    EXPECT_EQ(HeaderRefusalText(BackupStatus::kNewerFormat), text::kNewerFormatBox);
    EXPECT_EQ(HeaderRefusalText(BackupStatus::kDamaged), text::kDamagedHeaderBox);
}

// The warning line appears exactly when a default backup would switch a password mode off.
TEST(BackupFlowTextsTest, ConfirmationCountsAndTheWarningLine) {
    BackupContents contents;
    contents.backupTime = u"2026-12-18 09:05";
    contents.programVersion = u"1.4.12";
    contents.palette = palette::MakeDefaultPalette();
    contents.palette.categories[0].items = {palette::PaletteItem::Text(u"a"), palette::PaletteItem::Blank(),
                                            palette::PaletteItem::Text(u"")};
    palette::PaletteCategory archived;
    archived.archived = true;
    archived.items = {palette::PaletteItem::Text(u"옛 항목")};
    contents.palette.categories.push_back(archived);
    contents.snippets.resize(12);
    const size_t items = NonBlankItemCount(contents.palette);
    size_t expectedItems = 3;  // two present cells of the first category (one empty text) and the archived one
    for (size_t i = 1; i < palette::kFixedCategoryCount; ++i) {
        for (const auto& item : contents.palette.categories[i].items) {
            expectedItems += item.present ? 1 : 0;
        }
    }
    EXPECT_EQ(items, expectedItems);

    const std::u16string warning = u"\n\n주의: 지금 켜져 있는 비밀번호 보호가 꺼집니다.";
    const std::u16string itemsText = base::AsciiToUtf16(std::to_string(items));
    struct Row {
        bool backupPassword;
        bool passwordNow;
        bool warned;
    };
    for (const Row row :
         {Row{false, false, false}, Row{false, true, true}, Row{true, true, false}, Row{true, false, false}}) {
        SCOPED_TRACE(std::to_string(row.backupPassword) + std::to_string(row.passwordNow));
        contents.passwordMode = row.backupPassword;
        const std::u16string text = RestoreConfirmationText(contents, row.passwordNow);
        const std::u16string mode = row.backupPassword ? u"비밀번호 보호 (복원 뒤 비밀번호는 백업 당시 비밀번호)"
                                                       : u"기본 암호화 (복원 뒤 비밀번호 보호 꺼짐)";
        const std::u16string expected =
            u"다음 백업으로 현재 설정·단축키·기호판·텍스트 대치·색상 설정을 모두 바꿉니다.\n\n• 백업 시각: "
            u"2026-12-18 09:05 (버전 1.4.12)\n• 텍스트 대치 12개, 기호판 항목 " +
            itemsText + u"개\n• 보호 방식: " + mode +
            u"\n\n현재 자료는 복원 뒤 되돌릴 수 없습니다. 필요하면 먼저 [백업]으로 지금 자료를 저장하세요.\n"
            u"'Windows 시작 시 실행'은 이 PC 설정 그대로 두고, 단축키는 이 PC에서 충돌을 다시 확인합니다." +
            (row.warned ? warning : u"") + u"\n\n복원할까요?";
        EXPECT_EQ(text, expected);
    }
}

TEST(BackupFlowTextsTest, FinalBoxesNameThePathTheModeAndFailedHotkeys) {
    EXPECT_EQ(BackupSavedText(u"C:\\b.prmbak", true),
              u"전체 백업을 저장했습니다.\nC:\\b.prmbak\n\n" + std::u16string(text::kPasswordBackupNote));
    EXPECT_EQ(BackupSavedText(u"C:\\b.prmbak", false),
              u"전체 백업을 저장했습니다.\nC:\\b.prmbak\n\n" + std::u16string(text::kDefaultBackupNote));
    EXPECT_EQ(RestoredText(u""), text::kRestored);
    EXPECT_EQ(
        RestoredText(u"기호판 열기: Ctrl+Alt+D"),
        std::u16string(text::kRestored) + u"\n\n이 PC에서 등록하지 못한 단축키가 있습니다:\n기호판 열기: Ctrl+Alt+D");
}

}  // namespace
}  // namespace prm::backup
