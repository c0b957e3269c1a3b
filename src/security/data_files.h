#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "expander/snippet.h"
#include "palette/palette_model.h"
#include "security/check_values.h"
#include "security/container.h"
#include "storage/file_system.h"

namespace prm::security {

// Build, prove and write one container: after sealing, the bytes are opened again, compared with the payload and
// run through the kind's own parser (and the check-block rules) before the old file is replaced. A container of
// 64 MiB or more is refused, since it could never be read back.
[[nodiscard]] bool WriteContainerFile(storage::FileSystem& fs,
                                      const std::u16string& path,
                                      FileKind kind,
                                      const KeyState& keyState,
                                      std::span<const uint8_t> checkBlock,
                                      std::span<const uint8_t> payload,
                                      std::u16string& message);

// The serialise-and-write steps of a save, for any path (the vault stages ".new" files with them). The snippets
// get a check block only in the password mode.
[[nodiscard]] bool WritePaletteContainer(storage::FileSystem& fs,
                                         const std::u16string& path,
                                         const KeyState& keyState,
                                         const palette::PaletteData& palette,
                                         std::u16string& message);
[[nodiscard]] bool WriteSnippetsContainer(storage::FileSystem& fs,
                                          const std::u16string& path,
                                          const KeyState& keyState,
                                          std::span<const expander::Snippet> snippets,
                                          std::u16string& message);

// palette.dat for kind 1, snippets.dat for kind 2: kOk, kMissing or kUnreadable.
[[nodiscard]] LoadStatus ReadDataFile(storage::FileSystem& fs, FileKind kind, std::vector<uint8_t>& bytes);
// The plain header of the kind's file, without decrypting; false when it is missing, unreadable or damaged.
[[nodiscard]] bool ReadFileHeader(storage::FileSystem& fs, FileKind kind, ProtectionMode& mode, WrapHeader& header);

// On any status but kOk the destination is left as it was.
[[nodiscard]] LoadStatus LoadPaletteFile(storage::FileSystem& fs,
                                         const VaultView& vault,
                                         palette::PaletteData& palette);
[[nodiscard]] LoadStatus LoadSnippetsFile(storage::FileSystem& fs,
                                          const VaultView& vault,
                                          std::vector<expander::Snippet>& snippets);

// Refused while a switch is pending or the password mode is locked; the previous file stays on any failure.
[[nodiscard]] bool SavePaletteFile(storage::FileSystem& fs,
                                   const VaultView& vault,
                                   const palette::PaletteData& palette,
                                   std::u16string& message);
[[nodiscard]] bool SaveSnippetsFile(storage::FileSystem& fs,
                                    const VaultView& vault,
                                    std::span<const expander::Snippet> snippets,
                                    std::u16string& message);

// The check values of snippets.dat, readable while locked (nothing is decrypted): kOk, kMissing (no file, or not
// in the password mode), kDamaged or kUnreadable.
[[nodiscard]] LoadStatus ReadCheckValues(storage::FileSystem& fs, CheckValues& values);

}  // namespace prm::security
