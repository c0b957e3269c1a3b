#pragma once

#include <string>
#include <string_view>

namespace prm::security {

// What the password dialog shows for one mode (0 unlock, 1 enable, 2 change, 3 disable, 4 caller-defined) and
// unlock reason (0 palette, 1 snippet manager, 2 and 3 typed abbreviation, 4 backup, 5 restore).
struct PasswordDialogShape {
    std::u16string title;  // empty for mode 4: the caller's
    std::u16string description;
    int fieldCount = 1;
    const char16_t* fieldLabels[3] = {};
    int descriptionHeight = 64;  // at 96 DPI
    std::u16string okCaption;
};

// The enable text's box at 96 DPI: room for its six lines, one of them wrapping.
inline constexpr int kEnableDescriptionHeight = 136;

[[nodiscard]] PasswordDialogShape PasswordDialogShapeFor(int mode, int reason);

// Client rectangle pieces at 96 DPI: the dialog is 440 wide.
[[nodiscard]] int PasswordDialogClientHeight(const PasswordDialogShape& shape);
[[nodiscard]] int PasswordFieldTop(const PasswordDialogShape& shape, int field);
[[nodiscard]] int PasswordStatusTop(const PasswordDialogShape& shape);

// The checks made before anything runs: empty text for OK to go on, else the message for the status line.
// `second` and `third` are the edits after the first (empty when the mode has none).
[[nodiscard]] std::u16string_view PrecheckPasswordInput(int mode,
                                                        std::u16string_view first,
                                                        std::u16string_view second,
                                                        std::u16string_view third);

inline constexpr std::u16string_view kEnterPassword = u"비밀번호를 입력하세요.";
inline constexpr std::u16string_view kConfirmMismatch = u"새 비밀번호와 확인이 서로 다릅니다.";
inline constexpr std::u16string_view kChecking = u"확인 중입니다…";
inline constexpr std::u16string_view kUnlockWrong = u"비밀번호가 맞지 않습니다. 저장 파일은 바뀌지 않았습니다.";
inline constexpr std::u16string_view kUnlockUnreadable = u"저장 파일을 열 수 없습니다.";

}  // namespace prm::security
