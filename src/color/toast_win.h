#pragma once

#include <windows.h>

#include <string>

#include "ui/font_set_win.h"
#include "ui/window_base_win.h"

namespace prm::color {

// A short message beside the cursor that lets clicks through and goes by itself.
class Toast : public ui::WindowBase {
public:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnNcDestroy() override;

    std::u16string text;
    ui::FontSet fonts;
    Toast** slot = nullptr;  // the process-wide pointer to it, cleared when it goes
};

// Replaces the previous toast; it lives 1.4 s.
void ShowToast(const std::u16string& text);
[[nodiscard]] HWND ToastWindow();

}  // namespace prm::color
