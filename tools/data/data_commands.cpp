#include "data/data_commands.h"

#include <memory>
#include <utility>
#include <vector>

#include "backup/backup_file.h"
#include "base/secure_wipe.h"
#include "base/utf8.h"
#include "data/data_json.h"
#include "data/data_session.h"
#include "expander/conflicts.h"
#include "expander/validation.h"
#include "security/check_values.h"
#include "security/container.h"
#include "security/data_files.h"
#include "security/vault_messages.h"
#include "security/vault_password.h"
#include "security/vault_switch.h"
#include "storage/byte_buffer.h"
#include "storage/data_folder.h"
#include "storage/file_ops.h"
#include "storage/settings_file.h"

namespace prm::tools {

namespace {

using security::ProtectionMode;

std::u16string Number(size_t value) {
    return base::AsciiToUtf16(std::to_string(value));
}

void WipeText(std::string& text) {
    base::WipeMemory(text.data(), text.capacity());
    text.clear();
}

std::u16string CheckBlockLine(std::span<const uint8_t> file, const security::ContainerHeader& header) {
    if (header.checkLength == 0) {
        return u"none";
    }
    security::CheckValues values;
    if (!security::ParseCheckBlock(file.subspan(header.checkOffset, header.checkLength), values)) {
        return u"damaged";
    }
    return u"level " + Number(values.level) + u", " + Number(values.entries.size()) + u" entries";
}

bool ReadSnippetsDocument(storage::FileSystem& fs,
                          ToolConsole& console,
                          const std::u16string& path,
                          std::vector<expander::Snippet>& list) {
    std::vector<uint8_t> bytes;
    uint32_t error = 0;
    if (!storage::ReadWholeFile(fs, path, bytes, error)) {
        console.Err(u"가져올 파일을 읽을 수 없습니다: " + storage::FormatSystemError(fs, error));
        return false;
    }
    JsonValue document;
    std::u16string message;
    const bool parsed = ParseJson(bytes, document, message) && SnippetsFromJson(document, list, message);
    base::WipeBytes(bytes);
    if (!parsed) {
        console.Err(message);
    }
    return parsed;
}

// The manager's rules: each entry must pass its checks, and the list may hold no conflict under the folder's
// case setting.
bool AcceptableList(DataSession& session, ToolConsole& console, std::vector<expander::Snippet>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        const expander::SnippetValidation verdict = expander::ValidateSnippet(list[i]);
        if (!verdict.ok) {
            console.Err(Number(i + 1) + u"번째 항목('" + list[i].abbreviation + u"'): " + verdict.message);
            return false;
        }
    }
    storage::AppSettings settings;
    (void)storage::LoadSettingsFile(session.files, storage::SettingsPath(), settings);
    const std::vector<expander::RuleConflict> conflicts = expander::ListConflicts(list, settings.snippetIgnoreCase);
    if (!conflicts.empty()) {
        console.Err(u"즉시 대치가 불가능한 약어가 있어 저장하지 않았습니다.\n\n" +
                    expander::ConflictReport(list, conflicts));
        return false;
    }
    return true;
}

// A backup's plain header: its format version and mode (and in the password mode the iteration count). Nothing is
// decrypted, so nothing secret can show.
int BackupInfo(ToolConsole& console, std::span<const uint8_t> file) {
    backup::BackupHeader header;
    const backup::BackupStatus status = backup::ParseBackupHeader(file, header);
    if (status == backup::BackupStatus::kNewerFormat) {
        console.Err(u"더 새 버전의 파로민에서 만든 백업 형식입니다(형식 " + Number(storage::LoadU16(file, 4)) + u").");
        return kExitFailed;
    }
    if (status != backup::BackupStatus::kOpened) {
        console.Err(u"파로민 백업 파일이 아니거나 머리글이 손상되었습니다.");
        return kExitFailed;
    }
    const bool password = header.mode == ProtectionMode::kPassword;
    std::u16string text = u"kind: backup\nformat-version: " + Number(header.version) + u"\n";
    text += password ? u"mode: password (1)\n" : u"mode: default (0)\n";
    if (password) {
        text += u"iterations: " + Number(header.wrapHeader.iterations) + u"\n";
    }
    text += u"payload: " + Number(header.ciphertextLength) + u" bytes (not decrypted)";
    OutLine(console, text);
    return kExitOk;
}

}  // namespace

int RunInfo(storage::FileSystem& fs, ToolConsole& console, const std::u16string& path) {
    std::vector<uint8_t> file;
    uint32_t error = 0;
    if (!storage::ReadWholeFile(fs, path, file, error)) {
        console.Err(u"파일을 읽을 수 없습니다: " + storage::FormatSystemError(fs, error));
        return kExitFailed;
    }
    if (file.size() >= 4 && storage::LoadU32(file, 0) == storage::MagicValue("PRMB")) {
        return BackupInfo(console, file);
    }
    security::ContainerHeader header;
    if (!security::ParseContainerHeader(file, header)) {
        console.Err(u"PRM2 데이터 파일이 아니거나 머리글이 손상되었습니다.");
        return kExitFailed;
    }
    const std::u16string kind = header.kind == 1 ? u"palette" : header.kind == 2 ? u"snippets" : u"unknown";
    const bool password = header.mode == ProtectionMode::kPassword;
    std::u16string text = u"kind: " + kind + u" (" + Number(header.kind) + u")\n";
    text += password ? u"mode: password (1)\n" : u"mode: default (0)\n";
    if (password) {
        text += u"iterations: " + Number(header.wrapHeader.iterations) + u"\n";
    }
    text += u"check-block: " + CheckBlockLine(file, header) + u"\n";
    text += u"payload: " + Number(header.ciphertextLength) + u" bytes (not decrypted)";
    OutLine(console, text);
    return kExitOk;
}

int RunExport(storage::FileSystem& fs, ToolConsole& console, const std::u16string& dataDir) {
    std::unique_ptr<DataSession> session;
    palette::PaletteData palette;
    std::vector<expander::Snippet> snippets;
    if (!OpenDataFolder(fs, console, dataDir, false, session) || !UnlockIfLocked(*session, console) ||
        !LoadPalette(*session, console, palette) || !LoadSnippets(*session, console, snippets)) {
        return kExitFailed;
    }
    std::string document = ExportDocument(palette, snippets);
    console.Out(document);
    WipeText(document);
    return kExitOk;
}

int RunImportSnippets(storage::FileSystem& fs,
                      ToolConsole& console,
                      const std::u16string& dataDir,
                      const std::u16string& jsonPath) {
    std::unique_ptr<DataSession> session;
    if (!OpenDataFolder(fs, console, dataDir, true, session)) {
        return kExitFailed;
    }
    std::vector<expander::Snippet> imported;
    if (!ReadSnippetsDocument(session->files, console, jsonPath, imported) ||
        !AcceptableList(*session, console, imported) || !UnlockIfLocked(*session, console)) {
        return kExitFailed;
    }
    // Like the manager: a snippets.dat that does not open is never overwritten; it may be all the user has.
    std::vector<expander::Snippet> current;
    if (!LoadSnippets(*session, console, current)) {
        console.Err(u"기존 snippets.dat을 열 수 없어 덮어쓰지 않았습니다. 기존 파일은 그대로입니다.");
        return kExitFailed;
    }
    std::u16string message;
    if (!security::SaveSnippetsFile(session->files, session->vault, imported, message)) {
        console.Err(u"텍스트 대치를 저장하지 못했습니다.\n" + message);
        return kExitFailed;
    }
    OutLine(console, u"텍스트 대치 " + Number(imported.size()) + u"개를 저장했습니다(기존 " + Number(current.size()) +
                         u"개를 바꿈).");
    return kExitOk;
}

int RunVerify(storage::FileSystem& fs, ToolConsole& console, const std::u16string& dataDir) {
    std::unique_ptr<DataSession> session;
    if (!OpenDataFolder(fs, console, dataDir, false, session)) {
        return kExitFailed;
    }
    for (const auto& [path, name] :
         {std::pair{storage::PalettePath(), u"palette.dat"}, std::pair{storage::SnippetsPath(), u"snippets.dat"}}) {
        if (!storage::FileExists(session->files, path)) {
            console.Err(std::u16string(name) + u" 파일이 없습니다.");
            return kExitFailed;
        }
    }
    if (!security::CheckDataFilePair(session->files)) {
        console.Err(u"palette.dat과 snippets.dat이 같은 보호 방식으로 열리는 한 쌍이 아닙니다.");
        return kExitFailed;
    }
    palette::PaletteData palette;
    std::vector<expander::Snippet> snippets;
    if (!UnlockIfLocked(*session, console) || !LoadPalette(*session, console, palette) ||
        !LoadSnippets(*session, console, snippets)) {
        return kExitFailed;
    }
    const bool password = session->vault.Mode() == ProtectionMode::kPassword;
    if (password) {
        security::CheckValues values;
        if (security::ReadCheckValues(session->files, values) != security::LoadStatus::kOk ||
            values.entries.size() != snippets.size()) {
            console.Err(u"snippets.dat의 확인 값이 텍스트 대치 목록과 맞지 않습니다.");
            return kExitFailed;
        }
    }
    OutLine(console, std::u16string(u"확인했습니다. ") +
                         (password ? u"비밀번호 보호: 켜짐" : u"비밀번호 보호: 꺼짐 (기본 암호화)") +
                         u", 기호판 범주 " + Number(palette.categories.size()) + u"개, 텍스트 대치 " +
                         Number(snippets.size()) + u"개");
    return kExitOk;
}

int RunSetPassword(storage::FileSystem& fs, ToolConsole& console, const std::u16string& dataDir, uint32_t iterations) {
    std::unique_ptr<DataSession> session;
    if (!OpenDataFolder(fs, console, dataDir, true, session)) {
        return kExitFailed;
    }
    security::SecureString current;
    security::SecureString fresh;
    const bool change = session->vault.Mode() == ProtectionMode::kPassword;
    if (change && !console.ReadSecretLine(u"현재 비밀번호: ", current)) {
        console.Err(u"비밀번호를 표준 입력에서 읽지 못했습니다.");
        return kExitFailed;
    }
    if (!ReadNewPassword(console, fresh)) {
        return kExitFailed;
    }
    std::u16string message;
    const bool done = change
                          ? security::ChangePassword(session->files, session->vault, current.View(), fresh.View(),
                                                     message, iterations)
                          : security::EnablePassword(session->files, session->vault, fresh.View(), message, iterations);
    if (!done) {
        console.Err(message);
        return kExitFailed;
    }
    OutLine(console, change ? u"비밀번호를 바꿨습니다." : u"비밀번호 보호를 켰습니다.");
    return kExitOk;
}

int RunRemovePassword(storage::FileSystem& fs, ToolConsole& console, const std::u16string& dataDir) {
    std::unique_ptr<DataSession> session;
    if (!OpenDataFolder(fs, console, dataDir, true, session)) {
        return kExitFailed;
    }
    if (session->vault.Mode() != ProtectionMode::kPassword) {
        console.Err(security::vault_text::kPasswordOff);
        return kExitFailed;
    }
    security::SecureString current;
    if (!console.ReadSecretLine(u"현재 비밀번호: ", current)) {
        console.Err(u"비밀번호를 표준 입력에서 읽지 못했습니다.");
        return kExitFailed;
    }
    std::u16string message;
    if (!security::DisablePassword(session->files, session->vault, current.View(), message)) {
        console.Err(message);
        return kExitFailed;
    }
    OutLine(console, u"비밀번호 보호를 껐습니다.");
    return kExitOk;
}

}  // namespace prm::tools
