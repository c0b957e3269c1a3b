#pragma once

#include <string_view>

// What the protection switch and the password operations tell the user. The callers show these unchanged.
namespace prm::security::vault_text {

inline constexpr std::u16string_view kPending =
    u"비밀번호 설정 변경(또는 전체 복원)이 아직 마무리되지 않아(파일 교체 실패) 기호·텍스트 대치 편집과 저장, "
    u"비밀번호 설정 변경을 잠시 막았습니다. 프로그램을 다시 시작하면 파일을 자동으로 마저 교체·확인합니다. "
    u"마지막으로 저장된 자료는 그대로 보존됩니다.";
inline constexpr std::u16string_view kFolderNotWritable = u"data 폴더에 쓸 수 없어 바꾸지 않았습니다.";
inline constexpr std::u16string_view kCannotOpenCurrent =
    u"현재 저장 파일을 열 수 없어 바꾸지 않았습니다. 기존 파일은 그대로입니다.";
// A restore that was abandoned may have left its settings behind; a switch must remove them before its journal
// exists, or finishing the switch would put those settings in place.
inline constexpr std::u16string_view kStaleSettingsPrefix =
    u"지난 복원에서 남은 settings.ini.new 파일을 지울 수 없어 "
    u"바꾸지 않았습니다: ";
inline constexpr std::u16string_view kUnchangedSuffix = u" 기존 파일은 그대로입니다.";

// Another writer of the same folder (the data tool, a second copy) switched the files' protection since this run
// read them: saving under the key held in memory would split the pair.
inline constexpr std::u16string_view kChangedElsewhere =
    u"다른 프로그램이 데이터 파일의 보호 방식이나 비밀번호를 바꿔 저장하지 않았습니다. 파일은 그대로입니다. "
    u"파로민을 다시 시작한 뒤 다시 하세요.";
inline constexpr std::u16string_view kSwitchOverridden =
    u"다른 프로그램이 같은 data 폴더의 파일을 바꾸고 있어 보호 방식을 바꾸지 못했습니다. 다른 프로그램을 끝낸 뒤 "
    u"다시 하세요.";

inline constexpr std::u16string_view kPasswordOff = u"비밀번호 보호가 꺼져 있습니다.";
inline constexpr std::u16string_view kWrongPassword = u"현재 비밀번호가 맞지 않습니다.";
inline constexpr std::u16string_view kCannotReadFiles = u"저장 파일을 열 수 없습니다.";
inline constexpr std::u16string_view kAlreadyOn = u"이미 비밀번호 보호가 켜져 있습니다.";
inline constexpr std::u16string_view kKeyCreationFailed = u"암호 키를 만들지 못했습니다.";
inline constexpr std::u16string_view kLengthPrefix = u"비밀번호는 ";
inline constexpr std::u16string_view kNewLengthPrefix = u"새 비밀번호는 ";
inline constexpr std::u16string_view kTooShortSuffix = u"자 이상이어야 합니다.";
inline constexpr std::u16string_view kTooLongSuffix = u"자 이하여야 합니다.";

inline constexpr std::u16string_view kRecovered =
    u"지난번에 중단된 비밀번호 설정 변경(또는 전체 복원)을 마무리하고 파일을 확인했습니다.";
inline constexpr std::u16string_view kRecoveryFailed =
    u"중단된 비밀번호 설정 변경(또는 전체 복원)을 마무리하지 못했습니다. 자료 보호를 위해 기호·텍스트 대치 편집과 "
    u"저장을 막았습니다. data 폴더 쓰기 권한과 파일 잠금을 확인한 뒤 다시 시작하세요.";
inline constexpr std::u16string_view kCancelled =
    u"지난번에 중단된 비밀번호 설정 변경(또는 전체 복원)을 취소했습니다. 기존 자료를 그대로 씁니다.";

// The settings window's status line per protection state.
inline constexpr std::u16string_view kStatusDefault = u"비밀번호 보호: 꺼짐 (기본 암호화)";
inline constexpr std::u16string_view kStatusLocked = u"비밀번호 보호: 켜짐 (잠김)";
inline constexpr std::u16string_view kStatusUnlocked = u"비밀번호 보호: 켜짐 (이번 실행에서 잠금 해제됨)";
inline constexpr std::u16string_view kStatusPending =
    u"비밀번호 설정 변경 마무리 대기 중 - 편집·저장이 잠시 막혀 있습니다";

}  // namespace prm::security::vault_text
