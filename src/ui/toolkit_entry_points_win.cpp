#include <windows.h>

#include "app/entry_points_win.h"
#include "ui/navigation_win.h"
#include "ui/window_base_win.h"

// The shell's view of the window toolkit.
namespace prm::app {

void RegisterWindowClasses() {
    // A failure shows later, when a window cannot be created; each opener reports that itself.
    (void)ui::RegisterWindowClasses();
}

bool PreTranslateNavigation(MSG& message) {
    return ui::PreTranslateNavigation(message);
}

}  // namespace prm::app
