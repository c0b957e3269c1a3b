#include "data/data_tool.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "backup/backup_file.h"
#include "data/data_json.h"
#include "data/json.h"
#include "security/vault_messages.h"
#include "support/memory_file_system.h"

namespace prm::tools {
namespace {

const std::u16string kDir = u"D:\\work\\data";
const std::u16string kPalette = kDir + u"\\palette.dat";
const std::u16string kSnippets = kDir + u"\\snippets.dat";
const std::u16string kJson = u"D:\\work\\in.json";

std::vector<uint8_t> Utf8(std::string_view text) {
    return {text.begin(), text.end()};
}

class ScriptedConsole final : public ToolConsole {
public:
    std::deque<std::u16string> input;
    std::string out;
    std::u16string err;
    bool interactive = false;

    void Out(std::string_view utf8) override { out += utf8; }
    void Err(std::u16string_view line) override {
        err += line;
        err += u'\n';
    }
    bool ReadSecretLine(std::u16string_view, security::SecureString& line) override {
        if (input.empty()) {
            return false;
        }
        line.Assign(input.front());
        input.pop_front();
        return true;
    }
    bool Interactive() const override { return interactive; }
};

const char* const kThreeSnippets = R"({"snippets": [
    {"abbreviation": "ㄱㅅ", "body": "감사합니다.\r\n좋은 하루 되세요.", "description": "인사", "koreanMapping": true},
    {"abbreviation": "addr", "body": "서울특별시 중구 세종대로 110"},
    {"abbreviation": "sig", "body": "— 홍길동 😀", "description": "서명", "koreanMapping": false, "later": 1}
]})";

class DataToolTest : public ::testing::Test {
protected:
    DataToolTest() { fs.folders.insert(kDir); }

    int Run(std::vector<std::u16string> args, std::vector<std::u16string> input = {}) {
        console = ScriptedConsole();
        console.input.assign(input.begin(), input.end());
        return RunDataTool(args, fs, console, options);
    }

    // The snippets of an export, read back through the import's own reader.
    std::vector<expander::Snippet> Exported(std::vector<std::u16string> input = {}) {
        EXPECT_EQ(Run({u"export", kDir, u"--json"}, input), kExitOk) << Narrow(console.err);
        JsonValue document;
        std::u16string error;
        std::vector<expander::Snippet> list;
        EXPECT_TRUE(ParseJson(Utf8(console.out), document, error));
        EXPECT_TRUE(SnippetsFromJson(document, list, error));
        return list;
    }

    static std::string Narrow(const std::u16string& text) {
        std::string out;
        for (char16_t unit : text) {
            out += unit < 0x80 ? static_cast<char>(unit) : '?';
        }
        return out;
    }

    bool ErrHas(std::u16string_view text) const { return console.err.find(text) != std::u16string::npos; }

    prm::test::MemoryFileSystem fs;
    ScriptedConsole console;
    // The lowest count files accept: every unlock in these tests takes milliseconds.
    DataToolOptions options{security::kMinIterations, {}};
};

TEST_F(DataToolTest, ImportThenExportGivesTheSameSnippetsAndTheWholePalette) {
    fs.files[kJson] = Utf8(kThreeSnippets);
    ASSERT_EQ(Run({u"import-snippets", kDir, kJson}), kExitOk) << Narrow(console.err);
    const std::vector<expander::Snippet> expected = {
        {u"ㄱㅅ", u"감사합니다.\r\n좋은 하루 되세요.", u"인사", true},
        {u"addr", u"서울특별시 중구 세종대로 110", u"", false},
        {u"sig", u"— 홍길동 😀", u"서명", false},
    };
    EXPECT_EQ(Exported(), expected);
    EXPECT_NE(console.out.find("\"palette\": {\n    \"categories\": [\n      {\n        \"id\": \"symbol\""),
              std::string::npos);

    // An export imports again unchanged: the format is its own input.
    fs.files[kJson] = Utf8(console.out);
    ASSERT_EQ(Run({u"import-snippets", kDir, kJson}), kExitOk);
    EXPECT_EQ(Exported(), expected);
}

TEST_F(DataToolTest, PasswordModeLocksExportUntilTheRightPasswordAndSwitchesBack) {
    fs.files[kJson] = Utf8(kThreeSnippets);
    ASSERT_EQ(Run({u"import-snippets", kDir, kJson}), kExitOk);
    const std::vector<expander::Snippet> saved = Exported();

    ASSERT_EQ(Run({u"set-password", kDir}, {u"first-pass"}), kExitOk) << Narrow(console.err);
    ASSERT_EQ(Run({u"info", kSnippets}), kExitOk);
    EXPECT_EQ(console.out,
              "kind: snippets (2)\nmode: password (1)\niterations: 10000\ncheck-block: level 3, 3 entries\n"
              "payload: " +
                  console.out.substr(console.out.find("payload: ") + 9));
    ASSERT_EQ(Run({u"info", kPalette}), kExitOk);
    EXPECT_NE(console.out.find("mode: password (1)\niterations: 10000\ncheck-block: none\n"), std::string::npos);

    EXPECT_EQ(Run({u"export", kDir, u"--json"}), kExitFailed);
    EXPECT_TRUE(ErrHas(u"비밀번호를 표준 입력에서 읽지 못했습니다."));
    EXPECT_EQ(console.out, "");
    EXPECT_EQ(Run({u"export", kDir, u"--json"}, {u"wrong-pass"}), kExitFailed);
    EXPECT_TRUE(ErrHas(security::vault_text::kWrongPassword));
    EXPECT_EQ(Exported({u"first-pass"}), saved);
    EXPECT_EQ(Run({u"verify", kDir}, {u"first-pass"}), kExitOk) << Narrow(console.err);

    // A locked import asks for the password too.
    fs.files[kJson] = Utf8(R"({"snippets": [{"abbreviation": "ok", "body": "오케이"}]})");
    ASSERT_EQ(Run({u"import-snippets", kDir, kJson}, {u"first-pass"}), kExitOk) << Narrow(console.err);
    EXPECT_EQ(Exported({u"first-pass"}), (std::vector<expander::Snippet>{{u"ok", u"오케이"}}));

    ASSERT_EQ(Run({u"set-password", kDir}, {u"first-pass", u"second-pass"}), kExitOk) << Narrow(console.err);
    EXPECT_EQ(Run({u"export", kDir, u"--json"}, {u"first-pass"}), kExitFailed);
    EXPECT_EQ(Run({u"remove-password", kDir}, {u"first-pass"}), kExitFailed);
    EXPECT_TRUE(ErrHas(security::vault_text::kWrongPassword));
    ASSERT_EQ(Run({u"remove-password", kDir}, {u"second-pass"}), kExitOk) << Narrow(console.err);

    ASSERT_EQ(Run({u"info", kSnippets}), kExitOk);
    EXPECT_NE(console.out.find("mode: default (0)\ncheck-block: none\n"), std::string::npos);
    EXPECT_EQ(Exported(), (std::vector<expander::Snippet>{{u"ok", u"오케이"}}));
    EXPECT_EQ(Run({u"remove-password", kDir}), kExitFailed);
    EXPECT_TRUE(ErrHas(security::vault_text::kPasswordOff));
    EXPECT_EQ(fs.files.size(), 3u) << "the data files and the JSON file, nothing left over";
}

TEST_F(DataToolTest, RefusedImportsLeaveTheSnippetsFileAsItWas) {
    fs.files[kJson] = Utf8(R"({"snippets": [{"abbreviation": "keep", "body": "그대로"}]})");
    ASSERT_EQ(Run({u"import-snippets", kDir, kJson}), kExitOk);
    const std::vector<uint8_t> before = fs.files[kSnippets];

    struct Row {
        const char* name;
        const char* json;
        std::u16string message;
    };
    const Row rows[] = {
        {"too short", R"({"snippets": [{"abbreviation": "ab", "body": "x"}, {"abbreviation": "a", "body": "y"}]})",
         u"2번째 항목('a'): 저장하지 않음: 약어는 두 글자 이상이어야 합니다."},
        {"empty body", R"({"snippets": [{"abbreviation": "abc", "body": ""}]})",
         u"1번째 항목('abc'): 저장하지 않음: 본문을 입력하세요."},
        {"case conflict",
         R"({"snippets": [{"abbreviation": "abc", "body": "x"}, {"abbreviation": "ABC", "body": "y"}]})",
         u"즉시 대치가 불가능한 약어가 있어 저장하지 않았습니다.\n\n"},
        {"no body", R"({"snippets": [{"abbreviation": "abc"}]})", u"1번째 항목: 'body'은(는) 문자열이어야 합니다."},
        {"mapping not bool", R"({"snippets": [{"abbreviation": "abc", "body": "x", "koreanMapping": 1}]})",
         u"1번째 항목: 'koreanMapping'은(는) true 또는 false여야 합니다."},
        {"entry not object", R"({"snippets": ["abc"]})", u"1번째 항목이(가) 객체가 아닙니다."},
        {"no list", R"({"snippet": []})", u"가져올 파일에 'snippets' 배열이 없습니다."},
        {"not JSON", R"({"snippets": [}])", u"JSON 형식이 올바르지 않습니다: "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fs.files[kJson] = Utf8(row.json);
        EXPECT_EQ(Run({u"import-snippets", kDir, kJson}), kExitFailed);
        EXPECT_TRUE(ErrHas(row.message)) << Narrow(console.err);
        EXPECT_EQ(fs.files[kSnippets], before);
    }

    fs.files.erase(kJson);
    EXPECT_EQ(Run({u"import-snippets", kDir, kJson}), kExitFailed);
    EXPECT_TRUE(ErrHas(u"가져올 파일을 읽을 수 없습니다: "));

    // A snippets.dat that does not open may be all the user has: it is never overwritten.
    fs.files[kJson] = Utf8(kThreeSnippets);
    fs.files[kSnippets][30] ^= 1;
    const std::vector<uint8_t> damaged = fs.files[kSnippets];
    EXPECT_EQ(Run({u"import-snippets", kDir, kJson}), kExitFailed);
    EXPECT_TRUE(ErrHas(u"snippets.dat 파일이 손상되어 열 수 없습니다."));
    EXPECT_EQ(fs.files[kSnippets], damaged);
}

TEST_F(DataToolTest, UsageErrorsExitWithTwo) {
    const std::vector<std::vector<std::u16string>> rows = {
        {},
        {u"unknown"},
        {u"export", kDir},
        {u"export", kDir, u"--xml"},
        {u"verify"},
        {u"info", kPalette, u"extra"},
        {u"set-password", kDir, u"password-as-argument"},
    };
    for (const auto& args : rows) {
        SCOPED_TRACE(args.empty() ? "no arguments" : Narrow(args[0]) + " with " + std::to_string(args.size()));
        EXPECT_EQ(Run(args), kExitUsage);
        EXPECT_TRUE(ErrHas(u"사용법:"));
    }
    EXPECT_EQ(Run({u"--help"}), kExitOk);
    EXPECT_NE(console.out.find("paromin-data info"), std::string::npos);
}

TEST_F(DataToolTest, FolderAndFileProblemsAreReportedWithExitOne) {
    EXPECT_EQ(Run({u"verify", u"D:\\nowhere"}), kExitFailed);
    EXPECT_TRUE(ErrHas(u"data 폴더를 찾을 수 없습니다: D:\\nowhere"));

    EXPECT_EQ(Run({u"verify", kDir}), kExitFailed) << "no data files yet";
    EXPECT_TRUE(ErrHas(u"palette.dat 파일이 없습니다."));
    fs.files[kJson] = Utf8("{}");
    EXPECT_EQ(Run({u"info", kJson}), kExitFailed);
    EXPECT_TRUE(ErrHas(u"PRM2 데이터 파일이 아니거나 머리글이 손상되었습니다."));

    // A password-mode palette.dat beside a default-mode snippets.dat is no pair.
    ASSERT_EQ(Run({u"set-password", kDir + u"\\"}, {u"first-pass"}), kExitOk) << "a trailing separator is fine";
    const std::vector<uint8_t> passwordPalette = fs.files[kPalette];
    ASSERT_EQ(Run({u"remove-password", kDir}, {u"first-pass"}), kExitOk);
    fs.files[kPalette] = passwordPalette;
    EXPECT_EQ(Run({u"verify", kDir}), kExitFailed);
    EXPECT_TRUE(ErrHas(u"palette.dat과 snippets.dat이 같은 보호 방식으로 열리는 한 쌍이 아닙니다."));
}

TEST_F(DataToolTest, NewPasswordsAreCheckedBeforeAnythingChanges) {
    console.interactive = true;
    auto runInteractive = [&](std::vector<std::u16string> input) {
        console = ScriptedConsole();
        console.interactive = true;
        console.input.assign(input.begin(), input.end());
        return RunDataTool(std::vector<std::u16string>{u"set-password", kDir}, fs, console, options);
    };
    EXPECT_EQ(runInteractive({u"abcdefg", u"abcdefX"}), kExitFailed);
    EXPECT_TRUE(ErrHas(u"두 번 입력한 새 비밀번호가 같지 않습니다."));
    EXPECT_EQ(runInteractive({u"abcde", u"abcde"}), kExitFailed);
    EXPECT_TRUE(ErrHas(u"비밀번호는 6자 이상이어야 합니다."));
    EXPECT_EQ(fs.files.count(kSnippets), 0u);
    EXPECT_EQ(runInteractive({u"abcdef", u"abcdef"}), kExitOk);
}

TEST_F(DataToolTest, APasswordThePasswordDialogCannotHoldIsRefused) {
    const std::u16string tooLong(300, u'a');
    EXPECT_EQ(Run({u"set-password", kDir}, {tooLong}), kExitFailed);
    EXPECT_TRUE(ErrHas(u"비밀번호는 256자 이하여야 합니다."));
    EXPECT_EQ(fs.files.count(kSnippets), 0u);

    const std::u16string longest(256, u'a');
    ASSERT_EQ(Run({u"set-password", kDir}, {longest}), kExitOk);
    EXPECT_EQ(Run({u"set-password", kDir}, {longest, tooLong}), kExitFailed);
    EXPECT_TRUE(ErrHas(u"새 비밀번호는 256자 이하여야 합니다."));
    EXPECT_EQ(Run({u"verify", kDir}, {longest}), kExitOk);
}

TEST_F(DataToolTest, TheCommandLineAlwaysDerivesWithTheProgramsCount) {
    options = DataToolOptions();
    ASSERT_EQ(Run({u"set-password", kDir}, {u"first-pass"}), kExitOk);
    ASSERT_EQ(Run({u"info", kSnippets}), kExitOk);
    EXPECT_NE(console.out.find("iterations: 600000\n"), std::string::npos);
    EXPECT_EQ(console.out.find("first-pass"), std::string::npos);
}

// The program saves with the protection it read at start: a switch or an import behind its back would be
// overwritten under the old key, or split the pair.
TEST_F(DataToolTest, WriteCommandsRefuseWhileTheProgramRuns) {
    ASSERT_EQ(Run({u"set-password", kDir}, {u"first-pass"}), kExitOk);
    fs.files[kJson] = Utf8(kThreeSnippets);
    const auto before = fs.files;
    bool running = true;
    options.programRunning = [&] { return running; };
    const std::vector<std::vector<std::u16string>> writes = {
        {u"set-password", kDir}, {u"remove-password", kDir}, {u"import-snippets", kDir, kJson}};
    for (const auto& args : writes) {
        SCOPED_TRACE(Narrow(args[0]));
        EXPECT_EQ(Run(args, {u"first-pass", u"second-pass"}), kExitFailed);
        EXPECT_TRUE(ErrHas(u"파로민이 실행 중이어서 data 폴더를 바꾸지 않았습니다."));
        EXPECT_EQ(console.input.size(), 2u) << "refused before asking for a password";
    }
    EXPECT_EQ(fs.files, before);
    EXPECT_EQ(Run({u"verify", kDir}, {u"first-pass"}), kExitOk) << "reading stays allowed";

    running = false;
    EXPECT_EQ(Run({u"remove-password", kDir}, {u"first-pass"}), kExitOk);
}

TEST_F(DataToolTest, UnfinishedSwitchBlocksReadingAndIsFinishedByAWriteCommand) {
    ASSERT_EQ(Run({u"set-password", kDir}, {u"first-pass"}), kExitOk);
    fs.files[kDir + u"\\vault-switch.commit"] = Utf8("Paromin vault switch\r\n");
    EXPECT_EQ(Run({u"export", kDir, u"--json"}, {u"first-pass"}), kExitFailed);
    EXPECT_TRUE(ErrHas(u"마무리되지 않은 비밀번호 설정 변경"));

    ASSERT_EQ(Run({u"remove-password", kDir}, {u"first-pass"}), kExitOk) << Narrow(console.err);
    EXPECT_TRUE(ErrHas(security::vault_text::kRecovered));
    EXPECT_EQ(fs.files.count(kDir + u"\\vault-switch.commit"), 0u);
}

// A backup's header tells its format and mode; nothing is decrypted, so no password is asked and none could show.
TEST_F(DataToolTest, InfoReadsABackupHeader) {
    const std::u16string backupPath = u"D:\\work\\full.prmbak";
    security::SecureBytes plain;
    backup::WriteInnerPayload({u"2026-12-18 09:05", u"1.4.12", {}, {}, {}}, plain);
    std::u16string message;
    security::KeyState keyState;
    ASSERT_TRUE(security::CreatePasswordKeyState(u"backup-pass", keyState, security::kMinIterations));
    for (const bool password : {false, true}) {
        std::vector<uint8_t> file;
        ASSERT_TRUE(backup::SealBackup(password ? keyState : security::KeyState{}, plain.Span(), file, message));
        fs.files[backupPath] = file;
        ASSERT_EQ(Run({u"info", backupPath}), kExitOk) << Narrow(console.err);
        const std::string payload = "payload: " + std::to_string(plain.Size()) + " bytes (not decrypted)\n";
        EXPECT_EQ(console.out,
                  password ? "kind: backup\nformat-version: 1\nmode: password (1)\niterations: 10000\n" + payload
                           : "kind: backup\nformat-version: 1\nmode: default (0)\n" + payload);
        file[4] = 2;
        fs.files[backupPath] = file;
        EXPECT_EQ(Run({u"info", backupPath}), kExitFailed);
        EXPECT_TRUE(ErrHas(u"더 새 버전의 파로민에서 만든 백업 형식입니다(형식 2)."));
        file[4] = 1;
        file.pop_back();
        fs.files[backupPath] = file;
        EXPECT_EQ(Run({u"info", backupPath}), kExitFailed);
        EXPECT_TRUE(ErrHas(u"파로민 백업 파일이 아니거나 머리글이 손상되었습니다."));
    }
}

}  // namespace
}  // namespace prm::tools
