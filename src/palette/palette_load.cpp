#include "palette/palette_load.h"

#include "palette/palette_convert.h"
#include "palette/palette_defaults.h"
#include "security/data_files.h"
#include "storage/data_folder.h"
#include "storage/file_ops.h"

namespace prm::palette {

namespace {

// The symbol lists of earlier versions padded some arrows with spaces; those cells are trimmed once, and only
// when the trimmed palette could be saved, so a failed save simply retries at the next load.
void MigrateSymbolSpaces(storage::FileSystem& fs,
                         const security::VaultView& vault,
                         storage::AppSettings& settings,
                         PaletteState& state,
                         PaletteLoadPrompts& prompts) {
    if (settings.symbolSpacesTrimmed || vault.SwitchPending()) {
        return;
    }
    PaletteData copy = state.data;
    bool changed = false;
    for (PaletteCategory& category : copy.categories) {
        if (!category.archived && category.id == u"symbol") {
            changed = TrimSymbolSpaces(category.items) || changed;
        }
    }
    if (changed) {
        std::u16string message;
        if (!security::SavePaletteFile(fs, vault, copy, message)) {
            return;
        }
        state.data = std::move(copy);
    }
    settings.symbolSpacesTrimmed = true;
    prompts.SaveSettings();
}

}  // namespace

bool LoadPalette(storage::FileSystem& fs,
                 const security::VaultView& vault,
                 storage::AppSettings& settings,
                 PaletteState& state,
                 PaletteLoadPrompts& prompts) {
    if (vault.IsLocked()) {
        if (!prompts.AskUnlock()) {
            return false;
        }
        prompts.RefreshAfterUnlock();
    }

    PaletteData loaded;
    const security::LoadStatus status = security::LoadPaletteFile(fs, vault, loaded);
    if (status == security::LoadStatus::kLocked) {
        return false;
    }
    if (status == security::LoadStatus::kOk && loaded.categories.size() >= kFixedCategoryCount) {
        state.data = std::move(loaded);
        state.loaded = true;
        state.readOnly = false;
        MigrateSymbolSpaces(fs, vault, settings, state, prompts);
        return true;
    }

    state.data = MakeDefaultPalette();
    state.loaded = true;
    state.readOnly = false;
    if (status == security::LoadStatus::kMissing) {
        if (!settings.symbolSpacesTrimmed) {
            settings.symbolSpacesTrimmed = true;
            prompts.SaveSettings();
        }
        return true;
    }

    if (!prompts.AskArchiveDamaged()) {
        state.readOnly = true;
        return true;
    }
    std::u16string newPath;
    if (storage::ArchiveDamagedFile(fs, storage::PalettePath(), newPath)) {
        prompts.ReportArchived(newPath);
    } else {
        state.readOnly = true;
        prompts.ReportArchiveFailed();
    }
    return true;
}

}  // namespace prm::palette
