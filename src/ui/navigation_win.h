#pragma once

#include <windows.h>

#include <functional>

namespace prm::ui {

// A window's own keys while it is active (for example the palette's always-on-top key); true when consumed.
using NavigationKeyHandler = std::function<bool(HWND window, const MSG& message)>;

// Every top-level program window registers itself when created and removes itself when destroyed.
void AddNavigationWindow(HWND window, NavigationKeyHandler handler = nullptr);
void RemoveNavigationWindow(HWND window);

// The main loop's filter: the active program window's key handler, Tab in multiline edits, then the dialog
// manager (Tab between tab stops, Enter, Esc, mnemonics). True when the message was consumed.
[[nodiscard]] bool PreTranslateNavigation(MSG& message);

// The control a registered window's first activation focuses. Focusing it during that activation, before anything
// is painted, spares the control a second frame paint (a themed edit redraws its border when it gains the focus).
void SetFirstFocus(HWND window, HWND control);

// WM_ACTIVATE of a registered window: remembers the focused control on deactivation and puts the focus back (or
// on the default button, or the first tab stop) on activation.
void RestoreFocusOnActivate(HWND window, bool active);

// A key-down of `virtualKey` with exactly `modifiers` (1 Alt, 2 Ctrl, 4 Shift, 8 Win) held right now.
[[nodiscard]] bool MatchLocalHotkey(const MSG& message, unsigned modifiers, unsigned virtualKey);

}  // namespace prm::ui
