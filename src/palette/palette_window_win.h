#pragma once

#include <windows.h>

#include <string>

#include "palette/item_view_win.h"
#include "palette/palette_model.h"
#include "ui/font_set_win.h"
#include "ui/window_base_win.h"

namespace prm::palette {

// Control ids of the palette window.
enum PaletteControl : int {
    kTopmostButton = 200,
    kFirstTab = 210,
    kComposition = 230,
    kCopyButton = 231,
    kClearButton = 232,
    kStatusLine = 233,
    kCategoryName = 234,
    kItemView = 240,
};

// The one palette window: category tabs, the composition box and the cells of the selected category. It owns
// itself and is reached through the process-wide pointer while it exists.
class PaletteWindow : public ui::WindowBase {
public:
    PaletteWindow() : view(*this) {}

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnNcDestroy() override;

    // Creates the window at its remembered place (or at the cursor); false when it could not be created.
    [[nodiscard]] bool Create();

    void SelectCategory(int index);
    bool CopyItem(const std::u16string& text, const std::u16string& label);
    void InsertIntoComposition(const std::u16string& text);
    void ClickItem(int index, bool leftButton);
    void ShowItemStatus(int index);
    void ShowItemMenu(int index, POINT screenPoint);
    void ShowCategoryMenu(int index, POINT screenPoint);
    void SetPaletteTopmost(bool on);
    void SetStatus(const std::u16string& text);
    // Moves (and if need be shrinks) the window into the work area of its monitor.
    void KeepInsideWorkArea();
    // After an edit: the tabs, the category name and the cells show the palette again.
    void RefreshAfterEdit(bool resetScroll);

    [[nodiscard]] const PaletteCategory& CurrentCategoryData() const;
    [[nodiscard]] HFONT Font(ui::FontRole role) const { return fonts.Get(role); }

    ui::FontSet fonts;
    ItemView view;
    int currentCategory = 0;
    int tabCount = static_cast<int>(kFixedCategoryCount);

private:
    void OnCreate();
    HWND CreatePlaced(const wchar_t* className,
                      const std::u16string& text,
                      DWORD style,
                      int id,
                      const ControlRect& place,
                      DWORD exStyle = 0);
    void CreateControls(const PaletteControlLayout& layout);
    void ApplyFonts();
    // `force` lays out even when the client size and DPI are those of the last layout.
    void Layout(bool force = false);
    void OnCommand(int id, int code, HWND control);
    void OnDrawItem(const DRAWITEMSTRUCT& item);
    void OnDestroy();
    void OnDpiChanged(UINT dpi, const RECT& suggested);
    void EditItem(int index, bool adding);
    void DeleteItem(int index);
    void RenameCategory(int index);
    void ImportArchivedCategory(int target, int source);
    [[nodiscard]] bool IsTopmost() const;

    int laidOutWidth = -1;
    int laidOutHeight = -1;
    UINT laidOutDpi = 0;
};

// Opens the palette (loading it first when needed) or brings the open one to the front.
void OpenPalette();
// Destroys the window, when open, because the data files are being replaced or reloaded.
void ClosePalette();
// The open window, or null.
[[nodiscard]] PaletteWindow* OpenPaletteWindowObject();

}  // namespace prm::palette
