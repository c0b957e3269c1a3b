#pragma once

#include <windows.h>

namespace prm::snippets {

// The window's own message and timers: a selection change handled once the list has settled, its retry while the
// button is still down, and the auto-scroll of a drag.
inline constexpr UINT kSelectionMessage = WM_APP + 70;
inline constexpr UINT_PTR kSelectionRetryTimer = 1;
inline constexpr UINT_PTR kAutoScrollTimer = 2;
inline constexpr UINT kSelectionRetryMs = 30;
inline constexpr UINT kAutoScrollMs = 70;

void OpenManager();
void CloseManager();
// True when no manager is open or its unsaved-changes handling agrees (the prompt owned by `owner`, or by the
// manager when null).
[[nodiscard]] bool ManagerMayClose(HWND owner);

}  // namespace prm::snippets
