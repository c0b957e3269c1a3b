#include "ui/modal_loop_win.h"

#include <windows.h>

namespace prm::ui {

void RunModalLoop(HWND dialog, HWND owner, const bool& done) {
    if (owner) {
        ::EnableWindow(owner, FALSE);
    }
    ::ShowWindow(dialog, SW_SHOW);
    ::SetForegroundWindow(dialog);

    bool quit = false;
    WPARAM exitCode = 0;
    MSG message{};
    while (!done && ::IsWindow(dialog)) {
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            quit = true;
            exitCode = message.wParam;
            break;
        }
        if (got < 0) {
            break;
        }
        if (!::IsDialogMessageW(dialog, &message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }

    // The owner is enabled before the dialog goes, so the system hands activation back to it and not to some
    // other application's window.
    if (owner) {
        ::EnableWindow(owner, TRUE);
        ::SetForegroundWindow(owner);
    }
    if (::IsWindow(dialog)) {
        ::DestroyWindow(dialog);
    }
    if (quit) {
        ::PostQuitMessage(static_cast<int>(exitCode));
    }
}

}  // namespace prm::ui
