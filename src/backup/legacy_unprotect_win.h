#pragma once

#include <string>

#include "backup/legacy_import.h"

namespace prm::backup {

// The system's data protection of the logged-on user (no extra entropy, never a prompt). The unprotected copy the
// system hands back is wiped before it is freed.
class DataProtectionUnprotector final : public LegacyUnprotector {
public:
    [[nodiscard]] bool Unprotect(std::span<const uint8_t> blob, security::SecureBytes& plain) override;
};

// The local application data folder + "\Paromin", or empty when neither the known folder nor LOCALAPPDATA names
// one.
std::u16string LegacyFolderPath();

// The start-up question and the import it leads to. True when data was imported.
bool OfferLegacyImport();

}  // namespace prm::backup
