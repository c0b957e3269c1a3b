#include "app/shell_open_win.h"

#include <shellapi.h>

#include "base/wide_win.h"

namespace prm::app {

namespace {

bool SystemShellOpen(HWND owner, const std::u16string& target) {
    const auto result =
        reinterpret_cast<INT_PTR>(::ShellExecuteW(owner, L"open", base::Wide(target), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
}

ShellOpener g_opener = SystemShellOpen;

}  // namespace

bool ShellOpen(HWND owner, const std::u16string& target) {
    return g_opener(owner, target);
}

ShellOpener SetShellOpenerForTesting(ShellOpener opener) {
    const ShellOpener previous = g_opener;
    g_opener = opener ? opener : SystemShellOpen;
    return previous;
}

}  // namespace prm::app
