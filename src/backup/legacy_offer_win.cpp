#include <windows.h>

#include <shlobj.h>

#include <string>

#include "app/app_state_win.h"
#include "app/entry_points_win.h"
#include "backup/legacy_import.h"
#include "backup/legacy_unprotect_win.h"
#include "base/wide_win.h"
#include "palette/palette_store.h"
#include "security/vault_state.h"
#include "storage/data_folder.h"
#include "storage/file_system_win.h"
#include "storage/settings_file.h"
#include "storage/settings_save_win.h"

namespace prm::backup {

namespace {

constexpr DWORD kMaxEnvironmentPath = 260;

std::u16string LocalAppDataFolder() {
    PWSTR known = nullptr;
    std::u16string folder;
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_DONT_VERIFY, nullptr, &known)) && known) {
        folder = base::FromWide(known);
    }
    ::CoTaskMemFree(known);
    if (!folder.empty()) {
        return folder;
    }
    wchar_t buffer[kMaxEnvironmentPath + 1] = {};
    const DWORD length = ::GetEnvironmentVariableW(L"LOCALAPPDATA", buffer, kMaxEnvironmentPath + 1);
    return length > 0 && length <= kMaxEnvironmentPath ? base::FromWide(buffer, length) : std::u16string();
}

// The previous version's settings carry over onto the current ones; its category index belongs to another
// palette layout, so the palette opens on the first category.
void ApplyLegacySettings(const std::u16string& legacyFolder) {
    storage::AppSettings merged = storage::CurrentSettings();
    if (!storage::LoadSettingsFile(storage::SystemFiles(), legacyFolder + u"\\settings.ini", merged)) {
        return;
    }
    merged.version = 2;
    merged.lastCategory = 0;
    app::UnregisterAllHotkeys();
    storage::CurrentSettings() = merged;
    (void)app::RegisterAllHotkeys();
}

}  // namespace

std::u16string LegacyFolderPath() {
    const std::u16string base = LocalAppDataFolder();
    return base.empty() ? std::u16string() : base + u"\\Paromin";
}

bool OfferLegacyImport() {
    storage::FileSystem& fs = storage::SystemFiles();
    const std::u16string legacyFolder = LegacyFolderPath();
    if (!LegacyDataExists(fs, legacyFolder) || PortableDataExists(fs)) {
        return false;
    }
    const int answer = ::MessageBoxW(nullptr, base::Wide(LegacyOfferText(legacyFolder)), L"파로민",
                                     MB_ICONQUESTION | MB_YESNO | MB_SETFOREGROUND);
    // The session may have ended while the question was up; the shutdown has already run.
    if (!::IsWindow(app::MainWindow())) {
        return false;
    }
    if (answer != IDYES) {
        storage::CurrentSettings().legacyImportHandled = true;
        storage::SaveSettingsOrNotify();
        return false;
    }
    DataProtectionUnprotector unprotector;
    LegacyImportResult result;
    const bool imported = ImportLegacyData(fs, security::CurrentVault(), unprotector, legacyFolder, result);
    if (imported) {
        ApplyLegacySettings(legacyFolder);
        storage::CurrentSettings().legacyImportHandled = true;
        storage::SaveSettingsOrNotify();
        app::ClosePaletteWindow();
        palette::CurrentPalette().loaded = false;
        app::CloseSnippetManager();
        app::StartExpander();
    }
    ::MessageBoxW(nullptr, base::Wide(result.message), L"파로민",
                  (imported ? MB_ICONINFORMATION : MB_ICONWARNING) | MB_SETFOREGROUND);
    return imported;
}

}  // namespace prm::backup

namespace prm::app {

void OfferLegacyImportIfNeeded() {
    if (storage::CurrentSettings().legacyImportHandled || !storage::DataFolderUsable()) {
        return;
    }
    (void)backup::OfferLegacyImport();
}

}  // namespace prm::app
