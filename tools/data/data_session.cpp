#include "data/data_session.h"

#include "base/secure_wipe.h"
#include "base/utf8.h"
#include "palette/palette_defaults.h"
#include "security/data_files.h"
#include "security/vault_messages.h"
#include "security/vault_password.h"
#include "security/vault_switch.h"
#include "storage/data_folder.h"

namespace prm::tools {

namespace {

using security::LoadStatus;

bool ReportLoad(ToolConsole& console, LoadStatus status, std::u16string_view fileName) {
    switch (status) {
        case LoadStatus::kOk:
        case LoadStatus::kMissing:
            return true;
        case LoadStatus::kDamaged:
            console.Err(std::u16string(fileName) + u" 파일이 손상되어 열 수 없습니다.");
            return false;
        case LoadStatus::kUnreadable:
            console.Err(std::u16string(fileName) + u" 파일을 읽을 수 없습니다.");
            return false;
        case LoadStatus::kLocked:
            break;
    }
    console.Err(std::u16string(fileName) + u" 파일이 다른 비밀번호로 잠겨 있습니다.");
    return false;
}

}  // namespace

bool OpenDataFolder(storage::FileSystem& fs,
                    ToolConsole& console,
                    const std::u16string& dataDir,
                    bool forWriting,
                    std::unique_ptr<DataSession>& session) {
    const std::u16string folder = TrimDataDir(dataDir);
    uint32_t error = 0;
    if (folder.empty() || fs.Query(folder, error) != storage::PathKind::kDirectory) {
        console.Err(u"data 폴더를 찾을 수 없습니다: " + dataDir);
        return false;
    }
    UseVirtualDataFolder();
    session = std::make_unique<DataSession>(fs, folder);
    if (!forWriting) {
        storage::SetDataFolderUsable(false);
        security::ReadVaultState(session->files, session->vault);
        if (session->vault.SwitchPending()) {
            console.Err(
                u"마무리되지 않은 비밀번호 설정 변경(또는 전체 복원)이 있어 읽지 않았습니다. 파로민을 실행하거나 "
                u"set-password·remove-password·import-snippets 명령을 실행하면 먼저 마무리합니다.");
            return false;
        }
        return true;
    }
    std::u16string message;
    if (!storage::PrepareDataFolder(session->files, folder, message)) {
        console.Err(message);
        return false;
    }
    const std::u16string notice = security::RecoverVaultAtStart(session->files, session->vault);
    if (!notice.empty()) {
        console.Err(notice);
    }
    if (session->vault.SwitchPending()) {
        console.Err(security::vault_text::kPending);
        return false;
    }
    return true;
}

bool UnlockIfLocked(DataSession& session, ToolConsole& console) {
    if (!session.vault.IsLocked()) {
        return true;
    }
    security::SecureString password;
    if (!console.ReadSecretLine(u"비밀번호: ", password)) {
        console.Err(u"비밀번호를 표준 입력에서 읽지 못했습니다.");
        return false;
    }
    switch (security::Unlock(session.files, session.vault, password.View())) {
        case security::UnlockResult::kUnlocked:
            return true;
        case security::UnlockResult::kWrongPassword:
            console.Err(security::vault_text::kWrongPassword);
            return false;
        case security::UnlockResult::kUnreadable:
            break;
    }
    console.Err(security::vault_text::kCannotReadFiles);
    return false;
}

bool LoadPalette(DataSession& session, ToolConsole& console, palette::PaletteData& palette) {
    const LoadStatus status = security::LoadPaletteFile(session.files, session.vault, palette);
    if (status == LoadStatus::kMissing) {
        palette = palette::MakeDefaultPalette();
    }
    return ReportLoad(console, status, u"palette.dat");
}

bool LoadSnippets(DataSession& session, ToolConsole& console, std::vector<expander::Snippet>& list) {
    const LoadStatus status = security::LoadSnippetsFile(session.files, session.vault, list);
    if (status == LoadStatus::kMissing) {
        list.clear();
    }
    return ReportLoad(console, status, u"snippets.dat");
}

bool ReadNewPassword(ToolConsole& console, security::SecureString& password) {
    if (!console.ReadSecretLine(u"새 비밀번호: ", password)) {
        console.Err(u"새 비밀번호를 표준 입력에서 읽지 못했습니다.");
        return false;
    }
    if (!console.Interactive()) {
        return true;
    }
    security::SecureString again;
    if (!console.ReadSecretLine(u"새 비밀번호 확인: ", again) || again.View() != password.View()) {
        console.Err(u"두 번 입력한 새 비밀번호가 같지 않습니다.");
        return false;
    }
    return true;
}

void OutLine(ToolConsole& console, std::u16string_view text) {
    std::string line = base::Utf16ToUtf8(text);
    line += '\n';
    console.Out(line);
}

}  // namespace prm::tools
