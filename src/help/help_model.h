#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "hotkeys/hotkey_registry.h"
#include "storage/settings.h"

namespace prm::help {

// The program's version when the executable's version resource cannot be read, and the version backups record.
inline constexpr char16_t kProgramVersion[] = u"1.4.12";
inline constexpr char16_t kHomepage[] = u"https://paromin.net/";

inline constexpr int kHelpRowCount = 10;

struct HelpRow {
    std::u16string feature;
    std::u16string key;
    std::u16string state;
    bool failed = false;  // the state is painted dark red
};

[[nodiscard]] std::array<HelpRow, kHelpRowCount> BuildHelpRows(const hotkeys::HotkeyTable& table,
                                                               const storage::AppSettings& settings);

// The feature description, following the expander and start options.
[[nodiscard]] std::u16string HelpDescription(const storage::AppSettings& settings);

// The executable's file version (major, minor, build, revision), when it could be read.
using FileVersion = std::array<uint16_t, 4>;
// "버전 1.4.12.0", or "버전 1.4.12" without a readable version.
[[nodiscard]] std::u16string VersionText(const std::optional<FileVersion>& version);

}  // namespace prm::help
