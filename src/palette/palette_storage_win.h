#pragma once

#include <windows.h>

namespace prm::palette {

// Loads the process's palette through the message boxes and the unlock dialog; false when nothing may open.
[[nodiscard]] bool LoadPaletteInteractive();

// Saves the process's palette; on failure tells the user (owner's box) and returns false so the edit is undone.
[[nodiscard]] bool SavePaletteReporting(HWND owner);

// True, after telling the user, while an unfinished protection switch blocks every edit.
[[nodiscard]] bool CheckStorageBlocked(HWND owner);

}  // namespace prm::palette
