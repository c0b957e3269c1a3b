#pragma once

#include <windows.h>

#include "app/tray_icon.h"

namespace prm::app {

// The notification icon of the main window (main thread only).
TrayIcon& MainTrayIcon();

// The tray menu as shown: the items in order, the palette item as the default. The caller destroys it.
HMENU BuildTrayMenu();

}  // namespace prm::app
