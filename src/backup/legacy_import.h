#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "security/data_files.h"
#include "security/secure_buffer.h"
#include "security/vault_state.h"
#include "storage/file_system.h"

namespace prm::backup {

// The previous version sealed its files with the Windows data protection of the logged-on user. Only that user's
// session can open them; tests and other platforms pass their own.
class LegacyUnprotector {
public:
    virtual ~LegacyUnprotector() = default;
    // The plain bytes of a protection blob of the current user, without asking the user anything.
    [[nodiscard]] virtual bool Unprotect(std::span<const uint8_t> blob, security::SecureBytes& plain) = 0;
};

enum class LegacyReadStatus : uint8_t { kRead = 0, kMissing = 1, kBad = 2, kUnreadable = 3 };

// The "PRMD" file: magic, version 1, kind, the blob's length (the rest of the file), the blob.
[[nodiscard]] LegacyReadStatus ParseLegacyFile(std::span<const uint8_t> file,
                                               security::FileKind expected,
                                               LegacyUnprotector& unprotector,
                                               security::SecureBytes& plain);
[[nodiscard]] LegacyReadStatus ReadLegacyFile(storage::FileSystem& fs,
                                              const std::u16string& path,
                                              security::FileKind expected,
                                              LegacyUnprotector& unprotector,
                                              security::SecureBytes& plain);

// The legacy folder is not empty and holds palette.dat or snippets.dat as files.
[[nodiscard]] bool LegacyDataExists(storage::FileSystem& fs, const std::u16string& legacyFolder);
// data\palette.dat or data\snippets.dat exists.
[[nodiscard]] bool PortableDataExists(storage::FileSystem& fs);

struct LegacyImportResult {
    std::u16string message;
    size_t archivedCategories = 0;
    size_t otherCategories = 0;
    size_t snippets = 0;
    size_t items = 0;
};

// Converts the previous version's files into the data folder under the default protection, opens them again and
// compares; on any failure removes what it wrote. Never writes to the legacy folder.
[[nodiscard]] bool ImportLegacyData(storage::FileSystem& fs,
                                    security::VaultState& vault,
                                    LegacyUnprotector& unprotector,
                                    const std::u16string& legacyFolder,
                                    LegacyImportResult& result);

// The start-up question.
std::u16string LegacyOfferText(const std::u16string& legacyFolder);

}  // namespace prm::backup
