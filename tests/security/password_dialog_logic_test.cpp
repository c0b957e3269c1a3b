#include "security/password_dialog_logic.h"

#include <gtest/gtest.h>

namespace prm::security {
namespace {

TEST(PasswordDialogLogicTest, ChecksBeforeRunningAnything) {
    struct Row {
        const char* name;
        int mode;
        std::u16string first, second, third;
        std::u16string_view expected;
    };
    const Row rows[] = {
        {"unlock without a password", 0, u"", u"", u"", kEnterPassword},
        {"unlock with one", 0, u"x", u"", u"", u""},
        {"enable, empty first field even with a confirmation", 1, u"", u"abcdef", u"", kEnterPassword},
        {"enable, confirmation differs only in case", 1, u"Secret1", u"secret1", u"", kConfirmMismatch},
        // Too short is the vault's own refusal, with its own message, so the dialog lets it through.
        {"enable, five characters that match", 1, u"12345", u"12345", u"", u""},
        {"change, new and confirmation differ", 2, u"old-pass", u"new-pass", u"new-pasS", kConfirmMismatch},
        {"change, current may differ from new", 2, u"old-pass", u"new-pass", u"new-pass", u""},
        {"disable", 3, u"x", u"", u"", u""},
        {"caller-defined", 4, u"", u"", u"", kEnterPassword},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PrecheckPasswordInput(row.mode, row.first, row.second, row.third), row.expected);
    }
}

TEST(PasswordDialogLogicTest, ShapesGiveEachModeItsFieldsAndHeight) {
    const PasswordDialogShape unlock = PasswordDialogShapeFor(0, 0);
    EXPECT_EQ(unlock.title, u"잠금 해제 - 파로민");
    EXPECT_EQ(unlock.okCaption, u"잠금 해제");
    EXPECT_EQ(unlock.description,
              u"기호판을 열려면 잠금을 해제하세요.\r\n한 번 잠금을 풀면 프로그램을 종료할 때까지 유지됩니다.");
    EXPECT_EQ(PasswordDialogClientHeight(unlock), 64 + 56 + 96);
    EXPECT_EQ(PasswordStatusTop(unlock), 64 + 20 + 56);

    const PasswordDialogShape enable = PasswordDialogShapeFor(1, 0);
    EXPECT_EQ(enable.fieldCount, 2);
    EXPECT_EQ(std::u16string(enable.fieldLabels[1]), u"새 비밀번호 확인");
    EXPECT_EQ(PasswordDialogClientHeight(enable), kEnableDescriptionHeight + 112 + 96);
    EXPECT_NE(enable.description.find(u"\r\n단, 약어는 비밀번호 없이도 알아낼 수 있습니다.\r\n"), std::u16string::npos)
        << "the user decides knowing what the password does not hide";
    EXPECT_EQ(enable.okCaption, u"확인");

    const PasswordDialogShape change = PasswordDialogShapeFor(2, 0);
    EXPECT_EQ(change.fieldCount, 3);
    EXPECT_EQ(PasswordFieldTop(change, 2), 64 + 20 + 112);

    EXPECT_EQ(PasswordDialogShapeFor(4, 0).descriptionHeight, 80);
    EXPECT_TRUE(PasswordDialogShapeFor(4, 0).title.empty());
    // Every unlock reason ends with the same reminder.
    for (int reason = 0; reason <= 5; ++reason) {
        SCOPED_TRACE(reason);
        const std::u16string text = PasswordDialogShapeFor(0, reason).description;
        EXPECT_TRUE(text.ends_with(u"\r\n한 번 잠금을 풀면 프로그램을 종료할 때까지 유지됩니다."));
    }
    EXPECT_TRUE(PasswordDialogShapeFor(0, 5).description.starts_with(u"현재 자료가 비밀번호로 보호되어"));
}

}  // namespace
}  // namespace prm::security
