#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "backup/backup_file.h"
#include "backup/legacy_import.h"

using namespace prm;

namespace {

// The fuzzer cannot forge a seal, so the layers behind it are fed directly: a "protection" that hands the block
// back unchanged, and the inner payload as if it had just been decrypted.
class PassThrough : public backup::LegacyUnprotector {
public:
    bool Unprotect(std::span<const uint8_t> blob, security::SecureBytes& plain) override {
        plain.Raw().assign(blob.begin(), blob.end());
        return true;
    }
};

}  // namespace

// Any bytes as a backup, as its inner payload and as a previous-version file: never a crash or an over-read; a
// header that parses accounts for every byte; a payload that reads writes back to exactly the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    backup::BackupHeader header;
    if (backup::ParseBackupHeader(bytes, header) == backup::BackupStatus::kOpened &&
        size != header.size + 32 + uint64_t{header.ciphertextLength}) {
        __builtin_trap();
    }
    backup::BackupContents contents;
    const backup::BackupStatus status = backup::OpenBackup(bytes, u"", contents);
    if (status == backup::BackupStatus::kOpened || status == backup::BackupStatus::kWrongPassword) {
        __builtin_trap();  // no seal can be forged, and no password was given
    }

    backup::BackupContents inner;
    if (backup::ReadInnerPayload(bytes, inner)) {
        security::SecureBytes written;
        backup::WriteInnerPayload({inner.backupTime, inner.programVersion, inner.settingsBytes,
                                   inner.paletteBytes.Span(), inner.snippetsBytes.Span()},
                                  written);
        if (written.Size() != size || !std::equal(bytes.begin(), bytes.end(), written.Span().begin())) {
            __builtin_trap();
        }
    }

    PassThrough unprotector;
    for (const auto kind : {security::FileKind::kPalette, security::FileKind::kSnippets}) {
        security::SecureBytes plain;
        const backup::LegacyReadStatus read = backup::ParseLegacyFile(bytes, kind, unprotector, plain);
        if (read == backup::LegacyReadStatus::kRead && plain.Size() + 12 != size) {
            __builtin_trap();
        }
    }
    return 0;
}
