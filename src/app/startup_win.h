#pragma once

#include <windows.h>

namespace prm::app {

// The whole life of the first instance, from the command line to the end of the message loop. Returns the
// process exit code.
int RunApplication(HINSTANCE instance);

}  // namespace prm::app
