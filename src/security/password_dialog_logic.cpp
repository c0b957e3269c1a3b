#include "security/password_dialog_logic.h"

namespace prm::security {

namespace {

constexpr char16_t kKeptUntilExit[] = u"\r\n한 번 잠금을 풀면 프로그램을 종료할 때까지 유지됩니다.";

std::u16string UnlockDescription(int reason) {
    static const char16_t* const kReasons[] = {
        u"기호판을 열려면 잠금을 해제하세요.",
        u"텍스트 대치를 열려면 잠금을 해제하세요.",
        u"등록된 약어 입력을 감지했습니다. 잠금을 풀면 방금 입력한 약어를 본문으로 바꿉니다.\r\n"
        u"취소하면 입력한 글자는 그대로 둡니다.",
        u"등록된 약어 입력을 감지했습니다. 잠금을 푼 뒤 약어를 다시 입력하면 본문으로 바뀝니다.\r\n"
        u"지금 입력한 글자는 그대로 둡니다.",
        u"전체 백업을 만들려면 현재 비밀번호로 잠금을 해제하세요.",
        u"현재 자료가 비밀번호로 보호되어 있습니다. 복원으로 덮어쓰려면 먼저 현재 비밀번호를 확인하세요.",
    };
    const int index = reason >= 0 && reason <= 5 ? reason : 0;
    return std::u16string(kReasons[index]) + kKeptUntilExit;
}

}  // namespace

PasswordDialogShape PasswordDialogShapeFor(int mode, int reason) {
    PasswordDialogShape shape;
    shape.okCaption = u"확인";
    shape.fieldLabels[0] = u"비밀번호";
    switch (mode) {
        case 0:
            shape.title = u"잠금 해제 - 파로민";
            shape.description = UnlockDescription(reason);
            shape.okCaption = u"잠금 해제";
            break;
        case 1:
            shape.title = u"비밀번호 보호 켜기";
            shape.description =
                u"기호와 텍스트 대치 파일을 비밀번호로 암호화합니다.\r\n"
                u"단, 약어는 비밀번호 없이도 알아낼 수 있습니다.\r\n프로그램 시작과 색상 추출에는 비밀번호를 묻지 "
                u"않습니다.\r\n기호판이나 텍스트 대치를 열거나, 등록된 약어를 끝까지 입력하면 잠금 해제를 "
                u"요청합니다.\r\n한 번 잠금을 풀면 프로그램을 종료할 때까지 유지됩니다.\r\n비밀번호를 잊으면 보호된 "
                u"데이터를 복구할 수 없습니다.";
            shape.fieldCount = 2;
            shape.fieldLabels[0] = u"새 비밀번호 (6자 이상)";
            shape.fieldLabels[1] = u"새 비밀번호 확인";
            // The abbreviations' check values are read while locked, so they cannot depend on the password;
            // the user decides here and is told so.
            shape.descriptionHeight = kEnableDescriptionHeight;
            break;
        case 2:
            shape.title = u"비밀번호 변경";
            shape.description = u"현재 비밀번호를 확인한 뒤 새 비밀번호로 기호·텍스트 대치 파일을 다시 암호화합니다.";
            shape.fieldCount = 3;
            shape.fieldLabels[0] = u"현재 비밀번호";
            shape.fieldLabels[1] = u"새 비밀번호 (6자 이상)";
            shape.fieldLabels[2] = u"새 비밀번호 확인";
            break;
        case 3:
            shape.title = u"비밀번호 보호 끄기";
            shape.description =
                u"현재 비밀번호를 확인한 뒤 기본 암호화로 다시 저장합니다. 기본 암호화 파일은 이 프로그램이 있으면 "
                u"누구나 열 수 있습니다.";
            break;
        default:
            shape.descriptionHeight = 80;
            break;
    }
    return shape;
}

int PasswordDialogClientHeight(const PasswordDialogShape& shape) {
    return shape.descriptionHeight + 56 * shape.fieldCount + 96;
}

int PasswordFieldTop(const PasswordDialogShape& shape, int field) {
    return shape.descriptionHeight + 20 + 56 * field;
}

int PasswordStatusTop(const PasswordDialogShape& shape) {
    return shape.descriptionHeight + 20 + 56 * shape.fieldCount;
}

std::u16string_view PrecheckPasswordInput(int mode,
                                          std::u16string_view first,
                                          std::u16string_view second,
                                          std::u16string_view third) {
    if (first.empty()) {
        return kEnterPassword;
    }
    if ((mode == 1 && first != second) || (mode == 2 && second != third)) {
        return kConfirmMismatch;
    }
    return {};
}

}  // namespace prm::security
