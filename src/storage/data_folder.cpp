#include "storage/data_folder.h"

#include "storage/file_ops.h"

namespace prm::storage {

namespace {

std::u16string& ExePathStorage() {
    static std::u16string path;
    return path;
}

bool& UsableFlag() {
    static bool usable = false;
    return usable;
}

}  // namespace

std::u16string DataFolderFromExePath(std::u16string_view executablePath) {
    const size_t slash = executablePath.find_last_of(u"\\/");
    std::u16string folder(slash == std::u16string_view::npos ? executablePath : executablePath.substr(0, slash));
    return folder + u"\\data";
}

void SetExecutablePath(std::u16string path) {
    ExePathStorage() = std::move(path);
}

const std::u16string& ExecutablePath() {
    return ExePathStorage();
}

std::u16string DataFolderPath() {
    return DataFolderFromExePath(ExePathStorage());
}
std::u16string SettingsPath() {
    return DataFolderPath() + u"\\settings.ini";
}
std::u16string PalettePath() {
    return DataFolderPath() + u"\\palette.dat";
}
std::u16string SnippetsPath() {
    return DataFolderPath() + u"\\snippets.dat";
}
std::u16string VaultJournalPath() {
    return DataFolderPath() + u"\\vault-switch.commit";
}
std::u16string WriteTestPath() {
    return DataFolderPath() + u"\\.write-test.tmp";
}

bool DataFolderUsable() {
    return UsableFlag();
}

void SetDataFolderUsable(bool usable) {
    UsableFlag() = usable;
}

bool PrepareDataFolder(FileSystem& fs, const std::u16string& dataFolder, std::u16string& message) {
    SetDataFolderUsable(false);
    std::u16string problem;
    uint32_t error = 0;
    const PathKind kind = fs.Query(dataFolder, error);
    bool testWrite = false;
    if (kind == PathKind::kMissing) {
        if (fs.CreateFolder(dataFolder, error) || error == win_error::kAlreadyExists) {
            testWrite = true;
        } else {
            problem = u"폴더를 만들 수 없습니다: " + FormatSystemError(fs, error);
        }
    } else if (kind == PathKind::kDirectory) {
        testWrite = true;
    } else {
        problem = u"같은 이름의 'data' 파일이 있어 폴더를 만들 수 없습니다.";
    }
    if (testWrite) {
        if (!fs.ProbeWrite(dataFolder + u"\\.write-test.tmp", error)) {
            problem = u"폴더에 쓸 수 없습니다: " + FormatSystemError(fs, error);
        }
    }
    if (problem.empty()) {
        SetDataFolderUsable(true);
        return true;
    }
    message = u"파로민은 실행 파일 옆의 data 폴더에 설정·기호·텍스트 대치를 저장합니다.\n\n위치: " + dataFolder +
              u"\n문제: " + problem +
              u"\n\n해결 방법\n• 프로그램 폴더를 쓰기 가능한 위치(예: 문서 폴더, D:\\Tools)로 옮겨서 실행하세요. "
              u"Program Files 아래는 관리자 권한 없이 쓸 수 없습니다.\n• USB 등 쓰기 방지가 걸린 드라이브라면 쓰기 "
              u"방지를 풀어 주세요.\n• 'data'라는 파일이 있으면 이름을 바꾸거나 지워 주세요.\n\n이번 실행에서는 변경 "
              u"내용을 저장하지 않습니다. 다른 위치(AppData 등)에 따로 저장하지도 않습니다.";
    return false;
}

}  // namespace prm::storage
