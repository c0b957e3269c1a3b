#pragma once

#include "app/tray_icon.h"

namespace prm::app {

// The notification icon of the main window (main thread only).
TrayIcon& MainTrayIcon();

}  // namespace prm::app
