#pragma once

#include <windows.h>

#include <array>
#include <string>

#include "mini/mini_rows.h"
#include "ui/font_set_win.h"
#include "ui/window_base_win.h"

namespace prm::mini {

// Control ids. Row r's controls are kFirstRow + r * kRowStride + the offset.
enum MiniControl : int {
    kHeaderFunction = 90,
    kHeaderKey = 91,
    kHeaderStatus = 92,
    kFirstRow = 100,
    kRowStride = 10,
    kRowName = 0,
    kRowKey = 1,
    kRowChange = 2,
    kRowDefault = 3,
    kRowClear = 4,
    kRowStatus = 5,
    kClockWheelBox = 150,
    kClockWheelHint = 151,
    kStatusLine = 160,
    kHelpText = 161,
};

// The mini tools window: the four mini-tool hotkeys with their state, and the clock wheel switch. At most one
// exists; it owns itself.
class MiniWindow : public ui::WindowBase {
public:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnNcDestroy() override;

    [[nodiscard]] bool Create();
    // The rows, buttons and check box from the hotkey table and the settings.
    void Refresh();

    int captureRow = -1;
    std::array<bool, kMiniRowCount> rowFailed{};
    bool statusFailed = false;

private:
    void CreateControls();
    void Layout();
    void ApplyFonts();
    void OnCommand(int id, int code);
    void SetStatus(const std::u16string& text, bool failed);
    void StartCapture(int row);
    // Ends a running capture: applies the combination, or cancels when `apply` is false.
    void EndCapture(bool apply, uint32_t vk, uint32_t mods);
    void CancelCapture();
    void OnRowButton(int row, int offset);
    void OnClockWheelBox();
    LRESULT OnCtlColorStatic(HDC dc, HWND control);

    ui::FontSet fonts;
};

void OpenMiniWindow();
void RefreshMiniWindow();

}  // namespace prm::mini
