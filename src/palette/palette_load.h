#pragma once

#include <string>

#include "palette/palette_store.h"
#include "security/container.h"
#include "storage/file_system.h"
#include "storage/settings.h"

namespace prm::palette {

// The questions and reports of loading, answered by message boxes in the program and by a script in tests.
class PaletteLoadPrompts {
public:
    virtual ~PaletteLoadPrompts() = default;
    // The unlock dialog; true once the vault is unlocked.
    virtual bool AskUnlock() = 0;
    virtual void RefreshAfterUnlock() = 0;
    // The damaged-file question: true for "keep the original aside and start afresh".
    virtual bool AskArchiveDamaged() = 0;
    virtual void ReportArchived(const std::u16string& newPath) = 0;
    virtual void ReportArchiveFailed() = 0;
    // The settings changed as a side effect (the migration flag); a failure is the callee's to report.
    virtual void SaveSettings() = 0;
};

// Fills `state` from palette.dat, or with the defaults, and tells whether the palette may be shown. A locked vault
// whose unlock is cancelled, or a file that stays locked, opens nothing. A damaged or unreadable file is never
// written over: the user either has it archived or gets read-only defaults.
[[nodiscard]] bool LoadPalette(storage::FileSystem& fs,
                               const security::VaultView& vault,
                               storage::AppSettings& settings,
                               PaletteState& state,
                               PaletteLoadPrompts& prompts);

}  // namespace prm::palette
