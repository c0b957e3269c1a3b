#include "storage/settings_file.h"

#include "storage/data_folder.h"
#include "storage/file_ops.h"

namespace prm::storage {

AppSettings& CurrentSettings() {
    static AppSettings current;
    return current;
}

bool LoadSettingsFile(FileSystem& fs, const std::u16string& path, AppSettings& destination) {
    std::vector<uint8_t> bytes;
    uint32_t error = 0;
    if (!ReadWholeFile(fs, path, bytes, error)) {
        return false;
    }
    (void)ParseSettingsText(bytes, destination);
    return true;
}

bool SaveSettingsTo(FileSystem& fs, const std::u16string& path, const AppSettings& settings, std::u16string& message) {
    if (!DataFolderUsable()) {
        message = u"프로그램 폴더의 data 폴더에 쓸 수 없습니다(읽기 전용 위치이거나 권한이 없음).";
        return false;
    }
    const std::vector<uint8_t> bytes = SerializeSettings(settings);
    return WriteFileAtomically(fs, path, bytes, message);
}

std::optional<std::u16string> SettingsSaveReporter::OnFailure(const std::u16string& message) {
    if (message == lastReported_) {
        return std::nullopt;
    }
    lastReported_ = message;
    return u"설정을 settings.ini에 저장하지 못했습니다. 바뀐 값은 이번 실행에만 적용됩니다.\n" + message;
}

std::u16string SettingsSaveFailureBoxText(const std::u16string& attempted, const std::u16string& message) {
    return attempted +
           u"\n\n설정 파일(data\\settings.ini)에 저장하지 못해 바꾸지 않았습니다. 이전 설정을 그대로 씁니다.\n원인: " +
           message;
}

}  // namespace prm::storage
