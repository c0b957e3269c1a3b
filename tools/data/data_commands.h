#pragma once

#include <cstdint>
#include <string>

#include "data/data_tool.h"
#include "storage/file_system.h"

// One function per command of paromin-data; each returns its exit code.
namespace prm::tools {

[[nodiscard]] int RunInfo(storage::FileSystem& fs, ToolConsole& console, const std::u16string& path);
[[nodiscard]] int RunExport(storage::FileSystem& fs, ToolConsole& console, const std::u16string& dataDir);
// Replaces the whole snippet list with the file's, after every entry passed the manager's checks and the new list
// has no conflict.
[[nodiscard]] int RunImportSnippets(storage::FileSystem& fs,
                                    ToolConsole& console,
                                    const std::u16string& dataDir,
                                    const std::u16string& jsonPath);
[[nodiscard]] int RunVerify(storage::FileSystem& fs, ToolConsole& console, const std::u16string& dataDir);
[[nodiscard]] int RunSetPassword(storage::FileSystem& fs,
                                 ToolConsole& console,
                                 const std::u16string& dataDir,
                                 uint32_t iterations);
[[nodiscard]] int RunRemovePassword(storage::FileSystem& fs, ToolConsole& console, const std::u16string& dataDir);

}  // namespace prm::tools
