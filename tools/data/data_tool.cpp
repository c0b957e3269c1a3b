#include "data/data_tool.h"

#include <memory>
#include <vector>

#include "base/utf8.h"
#include "data/data_commands.h"

namespace prm::tools {

namespace {

constexpr std::u16string_view kUsage =
    u"사용법:\n"
    u"  paromin-data info 파일                      데이터 파일·백업(.prmbak)의 종류·보호 방식·반복 횟수 (비밀 없음)\n"
    u"  paromin-data export DATA_DIR --json         기호판과 텍스트 대치를 JSON으로 표준 출력에 씁니다\n"
    u"  paromin-data import-snippets DATA_DIR 파일.json   텍스트 대치 목록을 파일의 목록으로 바꿉니다\n"
    u"  paromin-data verify DATA_DIR                두 데이터 파일이 한 쌍으로 열리는지 확인합니다\n"
    u"  paromin-data set-password DATA_DIR          비밀번호 보호를 켜거나 비밀번호를 바꿉니다\n"
    u"  paromin-data remove-password DATA_DIR       비밀번호 보호를 끕니다\n"
    u"비밀번호는 표준 입력에서 한 줄에 하나씩 읽습니다(바꿀 때는 현재 비밀번호, 새 비밀번호 순서).\n"
    u"파로민이 실행 중이 아닐 때 쓰세요.";

constexpr std::u16string_view kProgramRunning =
    u"파로민이 실행 중이어서 data 폴더를 바꾸지 않았습니다. 파로민을 종료한 뒤 다시 실행하세요.";

}  // namespace

int RunDataTool(std::span<const std::u16string> args,
                storage::FileSystem& fs,
                ToolConsole& console,
                const DataToolOptions& options) {
    const std::u16string command = args.empty() ? std::u16string() : args[0];
    if ((command == u"help" || command == u"--help" || command == u"-h") && args.size() == 1) {
        std::string text = base::Utf16ToUtf8(kUsage);
        console.Out(text + "\n");
        return kExitOk;
    }
    if (command == u"info" && args.size() == 2) {
        return RunInfo(fs, console, args[1]);
    }
    if (command == u"export" && args.size() == 3 && args[2] == u"--json") {
        return RunExport(fs, console, args[1]);
    }
    const bool writes = (command == u"import-snippets" && args.size() == 3) ||
                        ((command == u"set-password" || command == u"remove-password") && args.size() == 2);
    if (writes && options.programRunning && options.programRunning()) {
        console.Err(kProgramRunning);
        return kExitFailed;
    }
    if (command == u"import-snippets" && args.size() == 3) {
        return RunImportSnippets(fs, console, args[1], args[2]);
    }
    if (command == u"verify" && args.size() == 2) {
        return RunVerify(fs, console, args[1]);
    }
    if (command == u"set-password" && args.size() == 2) {
        return RunSetPassword(fs, console, args[1], options.passwordIterations);
    }
    if (command == u"remove-password" && args.size() == 2) {
        return RunRemovePassword(fs, console, args[1]);
    }
    console.Err(kUsage);
    return kExitUsage;
}

}  // namespace prm::tools
