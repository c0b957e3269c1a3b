#include "app/app_state_win.h"

#include <windows.h>

namespace prm::app {

AppState& State() {
    static AppState state;
    return state;
}

}  // namespace prm::app
