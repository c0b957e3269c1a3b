#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

namespace prm::security {

enum class PasswordMode { kUnlock = 0, kEnable = 1, kChange = 2, kDisable = 3, kCustom = 4 };

enum class UnlockReason {
    kPalette = 0,
    kSnippetManager = 1,
    kTypedReplace = 2,
    kTypedRetype = 3,
    kBackup = 4,
    kRestore = 5,
};

// Runs the operation of the mode (unlock, enable, change, disable) inside the modal dialog and returns true only
// once it succeeded; a failure stays in the dialog's status line. With a dialog already open, that one comes to
// the front and the call returns false at once.
[[nodiscard]] bool AskPassword(HWND owner, PasswordMode mode, UnlockReason reason);

// The expander's unlock request: no owner; the foreground goes back to `returnTo` when the dialog ends while it
// is in front. On success RefreshAfterUnlock runs.
[[nodiscard]] bool AskUnlockForTypedAbbreviation(HWND returnTo, UnlockReason reason, bool& foregroundReturned);

// Mode 4: the caller's title, text and check (the typed password in, a message out on failure).
using PasswordCheck = std::function<bool(std::u16string_view password, std::u16string& message)>;
[[nodiscard]] bool AskPasswordWithCheck(HWND owner,
                                        const std::u16string& title,
                                        const std::u16string& text,
                                        const PasswordCheck& check);

// After an unlock: the expander reloads, and the palette reloads at its next opening unless it is open now.
void RefreshAfterUnlock();

}  // namespace prm::security
