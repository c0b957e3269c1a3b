#include "data/program_running_win.h"

#include <windows.h>

#include "app/single_instance_win.h"
#include "base/handle_win.h"

namespace prm::tools {

bool ParominIsRunning() {
    const base::UniqueKernelHandle mutex(::OpenMutexW(SYNCHRONIZE, FALSE, app::kSingleInstanceMutex));
    // A mutex this user may not open still belongs to a running program.
    return mutex || ::GetLastError() == ERROR_ACCESS_DENIED;
}

}  // namespace prm::tools
