#pragma once

#include <windows.h>

#include <string>

namespace prm::app {

// Hands a folder or an address to the shell's "open" verb; true when the shell accepted it.
[[nodiscard]] bool ShellOpen(HWND owner, const std::u16string& target);

// Tests replace what the shell is asked; returns the previous opener.
using ShellOpener = bool (*)(HWND owner, const std::u16string& target);
ShellOpener SetShellOpenerForTesting(ShellOpener opener);

}  // namespace prm::app
