#pragma once

#include <windows.h>

namespace prm::ui {

// Paints an owner-drawn push button as a rounded, flat button: blue when highlighted, grey otherwise, darker while
// pressed. `text` null draws the button's own window text.
void DrawRoundButton(const DRAWITEMSTRUCT& item, bool highlighted, HFONT font, const wchar_t* text);

}  // namespace prm::ui
