#pragma once

#include <windows.h>

#include <array>

#include "base/handle_win.h"
#include "help/help_model.h"
#include "ui/font_set_win.h"
#include "ui/window_base_win.h"

namespace prm::help {

enum HelpControl : int {
    kProductName = 790,
    kVersion = 791,
    kHomepageLabel = 792,
    kLink = 793,
    kDescription = 794,
    kHeaderFeature = 795,
    kHeaderKey = 796,
    kHeaderState = 797,
    kFirstFeature = 800,
    kFirstKey = 820,
    kFirstState = 840,
};

// The help window: what each feature does, its key and whether that key works now. At most one; it owns itself.
class HelpWindow : public ui::WindowBase {
public:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnNcDestroy() override;

    [[nodiscard]] bool Create();
    void RefreshTable();
    void RefreshDescription();
    void Layout();

    std::array<bool, kHelpRowCount> failed{};
    int tableTop = 0;
    int tableBottom = 0;

private:
    void CreateControls();
    void BuildFonts(UINT dpi);
    void Paint();
    void OpenHomepage();

    ui::FontSet fonts;
    base::UniqueGdiObject titleFont;
};

void OpenHelpWindow();
void RefreshHelpWindow();
void DestroyHelpWindow();
// The open window, or null (tests).
HelpWindow* CurrentHelpWindow();

}  // namespace prm::help
