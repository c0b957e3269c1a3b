#pragma once

#include <cstdint>

namespace prm::ui {

// What Tab does in a multiline edit of a program window. A multiline edit would otherwise swallow Tab as text,
// which traps the keyboard user inside it; Ctrl+Tab is the way to type a real tab.
enum class TabAction {
    kNotHandled,     // not Tab in a multiline edit: the dialog manager decides
    kFocusNext,      // Tab
    kFocusPrevious,  // Shift+Tab
    kInsertTab,      // Ctrl+Tab (with or without Shift) in an editable edit
    kSwallow,        // Ctrl+Tab in a read-only edit: nothing, and the edit must not see it either
};

struct TabKeyContext {
    bool isTabKeyDown = false;           // WM_KEYDOWN of VK_TAB
    bool targetIsMultilineEdit = false;  // class "Edit" with ES_MULTILINE, a child of the active window
    bool targetIsReadOnly = false;       // ES_READONLY
    bool ctrlHeld = false;
    bool shiftHeld = false;
};

[[nodiscard]] TabAction DecideTabKey(const TabKeyContext& context);

// Modifier bits as RegisterHotKey numbers them.
inline constexpr unsigned kModAlt = 1;
inline constexpr unsigned kModCtrl = 2;
inline constexpr unsigned kModShift = 4;
inline constexpr unsigned kModWin = 8;

// A window-local key: a key-down of exactly that non-zero virtual key with exactly the wanted modifiers held (only
// the low four bits of `wantedModifiers` count).
[[nodiscard]] bool LocalHotkeyMatches(bool isKeyDown,
                                      uintptr_t pressedKey,
                                      unsigned heldModifiers,
                                      unsigned wantedModifiers,
                                      unsigned wantedKey);

}  // namespace prm::ui
