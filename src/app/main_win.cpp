#include <windows.h>

#include "app/startup_win.h"
#include "ui/catch_all.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    // First thing: a DLL planted beside a portable executable must never be loaded in place of a system one.
    ::SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    return prm::ui::CatchAll<int>(0, [&] { return prm::app::RunApplication(instance); });
}
