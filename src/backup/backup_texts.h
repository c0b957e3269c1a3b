#pragma once

#include <string_view>

// What backup, restore and the legacy import tell the user, word for word.
namespace prm::backup::text {

inline constexpr std::u16string_view kLocked = u"잠겨 있어 백업할 수 없습니다. 먼저 비밀번호를 확인하세요.";
inline constexpr std::u16string_view kCannotOpenCurrent = u"현재 저장 파일을 열 수 없어 백업하지 않았습니다.";
inline constexpr std::u16string_view kNoRandom = u"난수를 만들지 못했습니다.";
inline constexpr std::u16string_view kEncryptFailed = u"암호화에 실패했습니다.";
inline constexpr std::u16string_view kVerifyFailed = u"백업을 다시 열어 확인하지 못했습니다.";
inline constexpr std::u16string_view kTooLarge =
    u"백업 파일이 64MB 이상이 되어 복원할 수 없으므로 백업하지 않았습니다.";

inline constexpr std::u16string_view kRestoreFolderUnusable =
    u"data 폴더에 쓸 수 없어 복원하지 않았습니다. 현재 자료는 그대로입니다.";
inline constexpr std::u16string_view kRestoreCannotOpen = u"백업 파일을 열 수 없습니다. 현재 자료는 그대로입니다.";
inline constexpr std::u16string_view kRestoreDamaged =
    u"백업 내용이 손상되어 복원하지 않았습니다. 현재 자료는 그대로입니다.";
inline constexpr std::u16string_view kStagingFailedPrefix = u"복원할 파일을 만들지 못했습니다: ";
inline constexpr std::u16string_view kJournalFailedPrefix = u"복원을 시작하지 못했습니다: ";
inline constexpr std::u16string_view kUnchangedSuffix = u" 현재 자료는 그대로입니다.";
inline constexpr std::u16string_view kMovesUnfinished =
    u"파일 교체가 끝나지 않았습니다(다른 프로그램이 파일을 쓰고 있거나 쓰기 권한 없음). 프로그램을 다시 시작하면 "
    u"나머지 교체를 자동으로 마치고 확인합니다. 그동안 기호·텍스트 대치 편집과 저장을 막습니다.";
inline constexpr std::u16string_view kKeyNotKept = u"암호 키를 만들지 못했습니다.";

// Boxes of the two user flows.
inline constexpr std::u16string_view kSaveDialogTitle = u"전체 백업 파일 저장";
inline constexpr std::u16string_view kOpenDialogTitle = u"복원할 백업 파일 선택";
inline constexpr std::u16string_view kBackupSaved = u"전체 백업을 저장했습니다.\n";
inline constexpr std::u16string_view kPasswordBackupNote =
    u"비밀번호 보호 백업입니다. 복원할 때 지금(백업 당시) 비밀번호가 필요합니다. 나중에 비밀번호를 바꿔도 이 "
    u"백업은 지금 비밀번호로 복원합니다.";
inline constexpr std::u16string_view kDefaultBackupNote =
    u"기본 암호화 백업입니다. 메모장 등으로는 내용이 보이지 않지만, 이 프로그램이 있으면 누구나 복원할 수 "
    u"있습니다.";
inline constexpr std::u16string_view kBackupFailed = u"백업하지 못했습니다.\n";
inline constexpr std::u16string_view kRestoreFolderBox = u"data 폴더에 쓸 수 없어 복원할 수 없습니다.";
inline constexpr std::u16string_view kReadFailed =
    u"백업 파일을 읽지 못했습니다(64MB 이하 파일만). 현재 자료는 그대로입니다.";
inline constexpr std::u16string_view kNotABackupBox = u"파로민 백업 파일이 아닙니다. 현재 자료는 그대로입니다.";
inline constexpr std::u16string_view kNewerFormatBox =
    u"더 새 버전의 파로민에서 만든 백업 형식이라 이 버전에서는 복원할 수 없습니다. 현재 자료는 그대로입니다.";
inline constexpr std::u16string_view kDamagedHeaderBox =
    u"백업 파일이 손상되어 복원할 수 없습니다. 현재 자료는 그대로입니다.";
inline constexpr std::u16string_view kBackupPasswordTitle = u"백업 비밀번호 확인";
inline constexpr std::u16string_view kBackupPasswordText =
    u"이 백업은 비밀번호로 보호되어 있습니다. 백업을 만들 때 쓰던 비밀번호를 입력하세요.\r\n(그 뒤에 앱의 "
    u"비밀번호를 바꿨다면 지금 비밀번호와 다를 수 있습니다.)";
inline constexpr std::u16string_view kBackupPasswordWrong = u"백업 비밀번호가 맞지 않습니다. 현재 자료는 그대로입니다.";
inline constexpr std::u16string_view kTamperedBox =
    u"백업 파일의 내용이 손상되었거나 변조되어 복원하지 않았습니다. 현재 자료는 그대로입니다.";
inline constexpr std::u16string_view kRestored = u"복원했습니다. 설정·단축키·기호판·텍스트 대치를 바로 적용했습니다.";
inline constexpr std::u16string_view kHotkeysFailedPrefix = u"\n\n이 PC에서 등록하지 못한 단축키가 있습니다:\n";
inline constexpr std::u16string_view kRestoreUnfinishedNotice =
    u"복원 파일 교체가 끝나지 않았습니다. 프로그램을 다시 시작하면 자동으로 마칩니다.";
inline constexpr std::u16string_view kRestoreUnfinishedBox = u"복원을 마치지 못했습니다.\n";
inline constexpr std::u16string_view kRestoreFailedBox = u"복원하지 못했습니다.\n";

}  // namespace prm::backup::text
