#include "backup/backup_flow_texts.h"

#include <cstdio>

#include "backup/backup_texts.h"
#include "base/utf8.h"

namespace prm::backup {

namespace {

std::u16string Decimal(size_t value) {
    return base::AsciiToUtf16(std::to_string(value));
}

std::u16string Printed(const char* format, const storage::LocalTime& time) {
    char buffer[64] = {};
    std::snprintf(buffer, sizeof buffer, format, time.year, time.month, time.day, time.hour, time.minute);
    return base::AsciiToUtf16(buffer);
}

}  // namespace

std::u16string BackupTimeText(const storage::LocalTime& time) {
    return Printed("%04d-%02d-%02d %02d:%02d", time);
}

std::u16string DefaultBackupFileName(const storage::LocalTime& time) {
    return u"파로민_백업_" + Printed("%04d%02d%02d_%02d%02d", time) + u".prmbak";
}

std::u16string HeaderRefusalText(BackupStatus status) {
    switch (status) {
        case BackupStatus::kNotABackup:
            return std::u16string(text::kNotABackupBox);
        case BackupStatus::kNewerFormat:
            return std::u16string(text::kNewerFormatBox);
        default:
            return std::u16string(text::kDamagedHeaderBox);
    }
}

size_t NonBlankItemCount(const palette::PaletteData& palette) {
    size_t count = 0;
    for (const palette::PaletteCategory& category : palette.categories) {
        for (const palette::PaletteItem& item : category.items) {
            count += item.present ? 1 : 0;
        }
    }
    return count;
}

std::u16string RestoreConfirmationText(const BackupContents& contents, bool passwordModeNow) {
    std::u16string text =
        u"다음 백업으로 현재 설정·단축키·기호판·텍스트 대치·색상 설정을 모두 바꿉니다.\n\n• 백업 시각: ";
    text += contents.backupTime + u" (버전 " + contents.programVersion + u")\n• 텍스트 대치 ";
    text += Decimal(contents.snippets.size()) + u"개, 기호판 항목 " + Decimal(NonBlankItemCount(contents.palette));
    text += u"개\n• 보호 방식: ";
    text += contents.passwordMode ? u"비밀번호 보호 (복원 뒤 비밀번호는 백업 당시 비밀번호)"
                                  : u"기본 암호화 (복원 뒤 비밀번호 보호 꺼짐)";
    text +=
        u"\n\n현재 자료는 복원 뒤 되돌릴 수 없습니다. 필요하면 먼저 [백업]으로 지금 자료를 저장하세요.\n'Windows 시작 "
        u"시 실행'은 이 PC 설정 그대로 두고, 단축키는 이 PC에서 충돌을 다시 확인합니다.";
    if (passwordModeNow && !contents.passwordMode) {
        text += u"\n\n주의: 지금 켜져 있는 비밀번호 보호가 꺼집니다.";
    }
    text += u"\n\n복원할까요?";
    return text;
}

std::u16string BackupSavedText(const std::u16string& path, bool passwordMode) {
    return std::u16string(text::kBackupSaved) + path + u"\n\n" +
           std::u16string(passwordMode ? text::kPasswordBackupNote : text::kDefaultBackupNote);
}

std::u16string RestoredText(const std::u16string& hotkeyFailures) {
    std::u16string result(text::kRestored);
    if (!hotkeyFailures.empty()) {
        result += std::u16string(text::kHotkeysFailedPrefix) + hotkeyFailures;
    }
    return result;
}

}  // namespace prm::backup
