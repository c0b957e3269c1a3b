#include <windows.h>

#include "app/entry_points_win.h"
#include "security/vault_state.h"
#include "security/vault_switch.h"
#include "storage/file_system_win.h"

namespace prm::app {

// Start-up step after the data folder check: the shell shows the returned notice as information.
std::u16string RecoverVaultAtStart() {
    return security::RecoverVaultAtStart(storage::SystemFiles(), security::CurrentVault());
}

}  // namespace prm::app
