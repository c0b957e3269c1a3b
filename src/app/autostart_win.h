#pragma once

#include "app/autostart.h"

namespace prm::app {

// The per-user Run and StartupApproved\Run keys of the current user.
AutostartRegistry& SystemAutostartRegistry();

// This copy's start with Windows, over the system registry and the executable path.
[[nodiscard]] bool IsAutostartEnabled();
[[nodiscard]] bool SetAutostart(bool on);

}  // namespace prm::app
