#include "palette/palette_storage_win.h"

#include <windows.h>

#include "base/wide_win.h"
#include "palette/palette_edit.h"
#include "palette/palette_load.h"
#include "palette/palette_store.h"
#include "security/data_files.h"
#include "security/password_dialog_win.h"
#include "security/vault_messages.h"
#include "security/vault_state.h"
#include "storage/data_folder.h"
#include "storage/file_ops.h"
#include "storage/file_system_win.h"
#include "storage/settings_file.h"
#include "storage/settings_save_win.h"

namespace prm::palette {

namespace {

constexpr wchar_t kBoxTitle[] = L"파로민";

int Box(HWND owner, const std::u16string& text, UINT flags) {
    return ::MessageBoxW(owner, base::Wide(text), kBoxTitle, flags);
}

class BoxPrompts final : public PaletteLoadPrompts {
public:
    bool AskUnlock() override {
        return security::AskPassword(nullptr, security::PasswordMode::kUnlock, security::UnlockReason::kPalette);
    }
    void RefreshAfterUnlock() override { security::RefreshAfterUnlock(); }
    bool AskArchiveDamaged() override {
        return Box(nullptr,
                   u"기호판 저장 파일(palette.dat)을 열 수 없습니다. 손상되었거나 다른 프로그램이 바꾼 파일일 수 "
                   u"있습니다.\n\n원본 파일은 덮어쓰지 않습니다.\n\n[예] 원본을 다른 이름으로 보관하고 기본 "
                   u"자료로 새로 시작\n[아니요] 기본 자료를 읽기 전용으로 표시(변경 내용 저장 안 함)",
                   MB_YESNO | MB_ICONWARNING | MB_SETFOREGROUND) == IDYES;
    }
    void ReportArchived(const std::u16string& newPath) override {
        Box(nullptr, u"원본을 보관했습니다:\n" + newPath, MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
    }
    void ReportArchiveFailed() override {
        Box(nullptr, u"원본을 옮기지 못해 읽기 전용으로 엽니다.", MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
    }
    void SaveSettings() override { storage::SaveSettingsOrNotify(); }
};

}  // namespace

bool LoadPaletteInteractive() {
    BoxPrompts prompts;
    return LoadPalette(storage::SystemFiles(), security::CurrentVault(), storage::CurrentSettings(), CurrentPalette(),
                       prompts);
}

bool SavePaletteReporting(HWND owner) {
    PaletteState& state = CurrentPalette();
    if (state.readOnly) {
        Box(owner, u"저장소를 열 수 없는 상태라 변경 내용을 저장하지 않았습니다.", MB_OK | MB_ICONWARNING);
        return false;
    }
    const PaletteData* toSave = &state.data;
    PaletteData trimmed;
    std::u16string kept;
    if (ArchivedCategoriesOverLimit(state.data) > 0) {
        // Otherwise every save would fail for good. The file as it is goes aside first, so the dropped archived
        // categories stay on disk.
        trimmed = state.data;
        const size_t dropping = DropArchivedOverLimit(trimmed);
        const std::u16string count = base::FromWide(std::to_wstring(dropping).c_str());
        if (Box(owner,
                u"기호판에 보관된 이전 분류가 너무 많아 저장할 수 없습니다.\n\n[예] 지금 저장 파일을 다른 이름으로 "
                u"보관하고, 보관 분류 " +
                    count + u"개를 빼고 저장\n[아니요] 저장하지 않음(이번 변경 취소)",
                MB_YESNO | MB_ICONWARNING) != IDYES) {
            return false;
        }
        storage::FileSystem& fs = storage::SystemFiles();
        if (storage::FileExists(fs, storage::PalettePath()) &&
            !storage::ArchiveDamagedFile(fs, storage::PalettePath(), kept)) {
            Box(owner, u"저장 파일을 보관하지 못해 저장하지 않았습니다. 기존 파일은 그대로입니다.",
                MB_OK | MB_ICONERROR);
            return false;
        }
        toSave = &trimmed;
    }
    std::u16string message;
    if (!security::SavePaletteFile(storage::SystemFiles(), security::CurrentVault(), *toSave, message)) {
        // Every edit is taken back after this box, so it does not claim the edit stayed in the window.
        Box(owner,
            u"기호판을 저장하지 못했습니다.\n" + message + (kept.empty() ? u"" : u"\n원본을 보관했습니다:\n" + kept),
            MB_OK | MB_ICONERROR);
        return false;
    }
    if (toSave == &trimmed) {
        state.data = std::move(trimmed);
        if (!kept.empty()) {
            Box(owner, u"원본을 보관했습니다:\n" + kept, MB_OK | MB_ICONINFORMATION);
        }
    }
    return true;
}

bool CheckStorageBlocked(HWND owner) {
    if (!security::CurrentVault().SwitchPending()) {
        return false;
    }
    Box(owner, std::u16string(security::vault_text::kPending), MB_OK | MB_ICONWARNING);
    return true;
}

}  // namespace prm::palette
