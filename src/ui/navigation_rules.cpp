#include "ui/navigation_rules.h"

namespace prm::ui {

TabAction DecideTabKey(const TabKeyContext& context) {
    if (!context.isTabKeyDown || !context.targetIsMultilineEdit) {
        return TabAction::kNotHandled;
    }
    if (!context.ctrlHeld) {
        return context.shiftHeld ? TabAction::kFocusPrevious : TabAction::kFocusNext;
    }
    return context.targetIsReadOnly ? TabAction::kSwallow : TabAction::kInsertTab;
}

bool LocalHotkeyMatches(bool isKeyDown,
                        uintptr_t pressedKey,
                        unsigned heldModifiers,
                        unsigned wantedModifiers,
                        unsigned wantedKey) {
    return isKeyDown && wantedKey != 0 && pressedKey == wantedKey && heldModifiers == (wantedModifiers & 0xF);
}

}  // namespace prm::ui
