#include <windows.h>

#include <commdlg.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/entry_points_win.h"
#include "backup/backup_build.h"
#include "backup/backup_file.h"
#include "backup/backup_flow_texts.h"
#include "backup/backup_texts.h"
#include "backup/restore.h"
#include "base/wide_win.h"
#include "palette/palette_store.h"
#include "security/password_dialog_win.h"
#include "security/secure_buffer.h"
#include "security/vault_messages.h"
#include "security/vault_state.h"
#include "storage/data_folder.h"
#include "storage/file_ops.h"
#include "storage/file_system_win.h"
#include "storage/settings.h"
#include "storage/settings_file.h"
#include "storage/settings_save_win.h"

namespace prm::backup {

namespace {

constexpr DWORD kMaxPathUnits = 520;
// Two filter entries, each a label and a pattern, the list ending in an empty string.
constexpr wchar_t kFilter[] = L"파로민 백업 (*.prmbak)\0*.prmbak\0모든 파일 (*.*)\0*.*\0";

int Box(HWND owner, std::u16string_view text, UINT flags) {
    return ::MessageBoxW(owner, base::Wide(std::u16string(text)), L"파로민", flags);
}

// Restores the previous cursor when the slow part is over, on every path.
class WaitCursor {
public:
    WaitCursor() : previous_(::SetCursor(::LoadCursorW(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { ::SetCursor(previous_); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    HCURSOR previous_;
};

enum class PathDialog { kSave, kOpen };

// Saving suggests a name, adds the extension and asks before overwriting; opening takes only an existing file.
// False when the user cancelled.
bool AskBackupPath(HWND owner, PathDialog kind, std::u16string_view suggestion, std::u16string& path) {
    const bool save = kind == PathDialog::kSave;
    std::vector<wchar_t> buffer(kMaxPathUnits, L'\0');
    suggestion.copy(reinterpret_cast<char16_t*>(buffer.data()), kMaxPathUnits - 1);
    const std::u16string title(save ? text::kSaveDialogTitle : text::kOpenDialogTitle);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = kFilter;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = kMaxPathUnits;
    dialog.lpstrTitle = base::Wide(title);
    dialog.lpstrDefExt = save ? L"prmbak" : nullptr;
    dialog.Flags =
        (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST) | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!(save ? ::GetSaveFileNameW(&dialog) : ::GetOpenFileNameW(&dialog))) {
        return false;
    }
    path = base::FromWide(buffer.data());
    return true;
}

// The settings window asks for the password itself; the unlock must then reach the expander and the palette.
bool UnlockFirst(HWND owner, security::UnlockReason reason) {
    if (!security::CurrentVault().IsLocked()) {
        return true;
    }
    if (!security::AskPassword(owner, security::PasswordMode::kUnlock, reason)) {
        return false;
    }
    security::RefreshAfterUnlock();
    return true;
}

// The password of a password backup, typed into the dialog and checked there; kept only until the restore ran.
struct TypedBackupPassword {
    security::SecureString password;
    BackupStatus status = BackupStatus::kNeedsPassword;
};

// Opens the backup, asking for its password in the password mode. False when the user cancelled.
bool OpenChosenBackup(HWND owner,
                      const std::vector<uint8_t>& file,
                      const BackupHeader& header,
                      BackupContents& contents,
                      TypedBackupPassword& typed) {
    if (header.mode != security::ProtectionMode::kPassword) {
        typed.status = OpenBackup(file, u"", contents);
        return true;
    }
    const security::PasswordCheck check = [&](std::u16string_view password, std::u16string& message) {
        typed.status = OpenBackup(file, password, contents);
        if (typed.status == BackupStatus::kWrongPassword) {
            message = text::kBackupPasswordWrong;
            return false;
        }
        if (typed.status == BackupStatus::kOpened) {
            typed.password.Assign(password);
        }
        return true;
    };
    return security::AskPasswordWithCheck(owner, std::u16string(text::kBackupPasswordTitle),
                                          std::u16string(text::kBackupPasswordText), check);
}

// The tool windows that show or edit what a restore replaces.
void CloseDataWindows() {
    app::ClosePaletteWindow();
    palette::CurrentPalette().loaded = false;
    app::CloseSnippetManager();
    app::CancelPickerAndWorkspace();
}

}  // namespace

}  // namespace prm::backup

namespace prm::app {

void RunBackup(HWND owner) {
    using namespace prm::backup;
    security::VaultState& vault = security::CurrentVault();
    if (vault.SwitchPending()) {
        Box(owner, security::vault_text::kPending, MB_ICONWARNING);
        return;
    }
    if (!SnippetManagerMayClose() || !UnlockFirst(owner, security::UnlockReason::kBackup)) {
        return;
    }
    storage::FileSystem& fs = storage::SystemFiles();
    std::u16string path;
    if (!AskBackupPath(owner, PathDialog::kSave, DefaultBackupFileName(fs.Now()), path)) {
        return;
    }
    const std::vector<uint8_t> settings = storage::SerializeSettings(storage::CurrentSettings());
    std::u16string message;
    bool saved = false;
    {
        WaitCursor wait;
        std::vector<uint8_t> file;
        saved = BuildBackup(fs, vault, settings, BackupTimeText(fs.Now()), file, message) == BuildResult::kBuilt &&
                storage::WriteFileAtomically(fs, path, file, message);
    }
    if (saved) {
        Box(owner, BackupSavedText(path, vault.Mode() == security::ProtectionMode::kPassword), MB_ICONINFORMATION);
    } else {
        Box(owner, std::u16string(text::kBackupFailed) + message, MB_ICONERROR);
    }
}

void RunRestore(HWND owner) {
    using namespace prm::backup;
    security::VaultState& vault = security::CurrentVault();
    if (vault.SwitchPending()) {
        Box(owner, security::vault_text::kPending, MB_ICONWARNING);
        return;
    }
    if (!storage::DataFolderUsable()) {
        Box(owner, text::kRestoreFolderBox, MB_ICONWARNING);
        return;
    }
    if (!UnlockFirst(owner, security::UnlockReason::kRestore) || !SnippetManagerMayClose()) {
        return;
    }
    std::u16string path;
    if (!AskBackupPath(owner, PathDialog::kOpen, u"", path)) {
        return;
    }
    storage::FileSystem& fs = storage::SystemFiles();
    std::vector<uint8_t> file;
    uint32_t error = 0;
    if (!storage::ReadWholeFile(fs, path, file, error)) {
        Box(owner, text::kReadFailed, MB_ICONERROR);
        return;
    }
    BackupHeader header;
    const BackupStatus headerStatus = ParseBackupHeader(file, header);
    if (headerStatus != BackupStatus::kOpened) {
        Box(owner, HeaderRefusalText(headerStatus), MB_ICONWARNING);
        return;
    }
    BackupContents contents;
    TypedBackupPassword typed;
    if (!OpenChosenBackup(owner, file, header, contents, typed)) {
        return;
    }
    if (typed.status != BackupStatus::kOpened) {
        typed.password.Clear();
        Box(owner, text::kTamperedBox, MB_ICONWARNING);
        return;
    }
    const bool passwordNow = vault.Mode() == security::ProtectionMode::kPassword;
    if (Box(owner, RestoreConfirmationText(contents, passwordNow), MB_ICONWARNING | MB_YESNO | MB_DEFBUTTON2) !=
        IDYES) {
        typed.password.Clear();
        return;
    }
    CloseDataWindows();
    std::u16string message;
    bool restored = false;
    {
        WaitCursor wait;
        restored = ApplyRestore(fs, vault, file, typed.password.View(), message);
    }
    typed.password.Clear();
    if (restored) {
        const std::u16string failures = storage::ReloadSettingsAndApply();
        palette::CurrentPalette().loaded = false;
        Box(owner, RestoredText(failures), failures.empty() ? MB_ICONINFORMATION : MB_ICONWARNING);
        return;
    }
    if (vault.SwitchPending()) {
        (void)storage::ReloadSettingsAndApply();
        palette::CurrentPalette().loaded = false;
        ShowNotice(std::u16string(text::kRestoreUnfinishedNotice), NoticeKind::kWarning);
        Box(owner, std::u16string(text::kRestoreUnfinishedBox) + message, MB_ICONWARNING);
        return;
    }
    Box(owner, std::u16string(text::kRestoreFailedBox) + message, MB_ICONERROR);
}

}  // namespace prm::app
