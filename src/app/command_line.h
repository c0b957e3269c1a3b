#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace prm::app {

// The value WM_APP_OPEN carries in wParam. Any value outside 0..6 acts as kPalette.
enum class OpenCommand : int {
    kPalette = 0,
    kColor = 1,
    kSnippets = 2,
    kSettings = 3,
    kPick = 4,
    kMini = 5,
    kHelp = 6,
};

OpenCommand OpenCommandFromValue(uintptr_t value);

struct StartOptions {
    bool trayStart = false;
    std::optional<OpenCommand> command;
};

// `arguments` excludes the program path. Options start with "/" or "-" (one more "-" is skipped), compare without
// regard to ASCII case; the first recognised command wins; anything unknown is ignored.
StartOptions ParseArguments(const std::vector<std::u16string>& arguments);

// Whether a start from the shortcut `linkPath` counts as a start from one of the Startup folders.
// `sameFolder` compares two folder paths (ordinal, case-insensitive on Windows) after trailing separators have
// been removed from both.
bool IsStartupShortcut(std::u16string_view linkPath,
                       const std::vector<std::u16string>& startupFolders,
                       const std::function<bool(std::u16string_view, std::u16string_view)>& sameFolder);

}  // namespace prm::app
