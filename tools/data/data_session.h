#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/data_dir_file_system.h"
#include "data/data_tool.h"
#include "expander/snippet.h"
#include "palette/palette_model.h"
#include "security/unlocked_key_store.h"
#include "security/vault_state.h"

namespace prm::tools {

// One data folder opened the way the program opens it at start, over the folder named on the command line.
struct DataSession {
    DataSession(storage::FileSystem& inner, std::u16string dataDir) : files(inner, std::move(dataDir)) {}

    DataDirFileSystem files;
    security::UnlockedKeyStore keys;
    security::VaultState vault{keys};
};

// Reading: nothing on disk changes, and an unfinished switch is refused (its files may be half moved).
// Writing: the write test and the start-up recovery run first, as in the program; their notice is shown.
// False after the reason was written to the console.
[[nodiscard]] bool OpenDataFolder(storage::FileSystem& fs,
                                  ToolConsole& console,
                                  const std::u16string& dataDir,
                                  bool forWriting,
                                  std::unique_ptr<DataSession>& session);

// Asks for the password when the folder is locked.
[[nodiscard]] bool UnlockIfLocked(DataSession& session, ToolConsole& console);

// A missing palette.dat gives the default palette, a missing snippets.dat an empty list, as in the program.
[[nodiscard]] bool LoadPalette(DataSession& session, ToolConsole& console, palette::PaletteData& palette);
[[nodiscard]] bool LoadSnippets(DataSession& session, ToolConsole& console, std::vector<expander::Snippet>& list);

// A line of standard input, asked twice at a terminal so that a typing error does not become the password.
[[nodiscard]] bool ReadNewPassword(ToolConsole& console, security::SecureString& password);

// Writes UTF-16 text and a line break to standard output.
void OutLine(ToolConsole& console, std::u16string_view text);

}  // namespace prm::tools
