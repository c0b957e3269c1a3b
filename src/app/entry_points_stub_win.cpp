#include <windows.h>

#include "app/entry_points_win.h"

// Entry points of subsystems that are not built yet: they do nothing, so the shell runs in full order today.
// Each subsystem removes its stubs here when it defines them itself.
namespace prm::app {

// Until every tool window closes itself here, the ones that exist do.
void DestroyToolWindows() {
    CloseSnippetManager();
    ClosePaletteWindow();
}

void SearchSelection() {}
void StopLateCopyWatch() {}

}  // namespace prm::app
