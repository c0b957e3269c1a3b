#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "color/color_value.h"
#include "color/dib_surface_win.h"
#include "color/workspace_rules.h"
#include "ui/font_set_win.h"
#include "ui/window_base_win.h"

namespace prm::color {

class ColorDialog;

// Control ids of the workspace.
enum WorkspaceId : int {
    kThemeCombo = 300,
    kSwatchPanelId = 301,
    kSquareId = 302,
    kHueBarId = 303,
    kPreview = 304,
    kAddCustom = 305,
    kRePick = 306,
    kFormatCombo = 307,
    kIncludeHash = 308,
    kCodeField = 309,
    kCopy = 310,
    kStatus = 311,
    kHexField = 312,
    kHexLabel = 313,
    kFirstComponentField = 320,  // R, G, B, H, S, L: 320-325
    kFirstSpin = 330,            // their up-down controls: 330-335
    kFirstComponentLabel = 340,  // 340-345
};

// A control that sets part of the colour from where it is pressed and dragged; the mouse is captured meanwhile.
class DragControl : public ui::WindowBase {
public:
    explicit DragControl(ColorDialog* owner) : dialog(owner) {}
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    ColorDialog* dialog;

protected:
    // A client point, possibly outside the control while captured.
    virtual void Track(int x, int y, int width, int height) = 0;
    virtual void Paint(HDC dc, int width, int height) = 0;
};

// The saturation/lightness square for the current hue.
class SlSquare : public DragControl {
public:
    using DragControl::DragControl;

protected:
    void Track(int x, int y, int width, int height) override;
    void Paint(HDC dc, int width, int height) override;

private:
    DibSurface picture;
    int pictureHue = -1;
};

class HueBar : public DragControl {
public:
    using DragControl::DragControl;

protected:
    void Track(int x, int y, int width, int height) override;
    void Paint(HDC dc, int width, int height) override;
};

// Theme colours with their tints and shades, standard colours and the ten custom colours.
class SwatchPanel : public ui::WindowBase {
public:
    explicit SwatchPanel(ColorDialog* owner) : dialog(owner) {}
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    ColorDialog* dialog;
};

class ColorDialog : public ui::WindowBase {
public:
    ColorDialog() : swatches(this), square(this), bar(this) {}
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnNcDestroy() override;

    [[nodiscard]] bool Create(ColorValue start, const POINT* point);
    // Sets the colour and its H, S, L and refreshes every field except `source` (0 for none).
    void SetWorkspaceColor(ColorValue value, int source);
    // H, S, L from the square or the bar; the colour follows.
    void SetHsl(HslValue value);
    void RePick();
    void LoadPickedColor(bool picked, ColorValue value);
    void MoveToMonitorAt(POINT point);
    void SetStatus(const std::u16string& text);
    [[nodiscard]] HFONT Font(ui::FontRole role) const { return fonts.Get(role); }
    [[nodiscard]] UINT Dpi() const { return fonts.dpi(); }

    ui::FontSet fonts;
    SwatchPanel swatches;
    SlSquare square;
    HueBar bar;
    WorkspaceColor current;
    ColorValue savedColor = 0xFFFFFF;
    bool updating = false;
    bool rePickPending = false;  // hidden for a re-pick that starts on the timer

private:
    void StartRePick();
    void CreateControls();
    void Layout();
    void ApplyFonts();
    void Refresh(int source);
    void UpdateCode();
    void OnCommand(int id, int code);
    void OnComponentChanged(int id);
    void OnHexChanged();
    void CopyCode();
    void ChooseSetting(int comboId, int32_t& setting, int shownOld);
    void ChangeTheme();
    void ChangeFormat();
    void ChangeIncludeHash();
    void AddCurrentToCustom();
    void DrawPreview(const DRAWITEMSTRUCT& item);
    void OnDpiChanged(UINT dpi, const RECT& suggested);
};

// The one workspace of the process, or null.
[[nodiscard]] ColorDialog* Workspace();
[[nodiscard]] bool WorkspaceVisible();
// A picker runs, or the workspace is hidden waiting to start one.
[[nodiscard]] bool PickInProgress();
void RePickFromWorkspace();
// The workspace command: the open window to the front, or a new white one at the cursor. Nothing during a pick.
void OpenWorkspaceCommand();
// The tray's entry: the open window moved to the monitor at the point, or a new white one centred there. Nothing
// during a pick.
void OpenWorkspaceAtPoint(POINT point);
// A new workspace with `color`, centred on the monitor at `point`, or beside the cursor without one.
void OpenWorkspace(ColorValue color, const POINT* point);
void CloseWorkspace();

}  // namespace prm::color
