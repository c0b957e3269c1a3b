#include "color/pick_rules.h"

#include "color/lens_render.h"

namespace prm::color {

PickAction DecidePickAction(unsigned flags, bool workspaceExists, bool copyOnly) {
    if (flags & kPickFromWorkspace) {
        // A workspace closed meanwhile (shutdown, restore) is not brought back by its own late result.
        return workspaceExists ? PickAction::kHandToWorkspace : PickAction::kNothing;
    }
    if (!(flags & kPickTaken)) {
        return PickAction::kNothing;
    }
    if (copyOnly) {
        return PickAction::kCopyCode;
    }
    return workspaceExists ? PickAction::kHandToWorkspace : PickAction::kOpenWorkspace;
}

ToastPlace ToastRectangle(int cursorX, int cursorY, int dpi) {
    return {cursorX + ScaleDpx(16, dpi), cursorY + ScaleDpx(16, dpi), ScaleDpx(220, dpi), ScaleDpx(30, dpi)};
}

}  // namespace prm::color
