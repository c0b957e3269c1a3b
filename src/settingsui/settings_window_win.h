#pragma once

#include <windows.h>

#include <array>
#include <string>

#include "settingsui/settings_layout.h"
#include "settingsui/settings_model.h"
#include "ui/font_set_win.h"
#include "ui/window_base_win.h"

namespace prm::settingsui {

// The settings window: every option not edited in another window, applied and saved at once. At most one exists;
// it owns itself.
class SettingsWindow : public ui::WindowBase {
public:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnNcDestroy() override;

    [[nodiscard]] bool Create();
    void RefreshRows();
    void RefreshProtection();
    // Every control from the settings again (after a restore).
    void ReloadControls();
    void Layout();

    // 0 when no capture runs, 1..3 the global rows, 4 the palette-local row.
    int captureRow = 0;
    bool statusRed = false;       // 508
    bool localStatusRed = false;  // 517
    std::array<bool, kGlobalRowCount> rowRed{};
    SettingsLayout layout;

private:
    void CreateControls();
    void ApplyFonts();
    void FillNotes();
    // True when the note's text changed.
    [[nodiscard]] bool FillProtectionNote(const ProtectionSection& section);
    void WriteSummary();
    void SetLine(int id, const std::u16string& text, bool red);
    void StartCapture(int row);
    void EndCapture(bool apply, uint32_t vk, uint32_t mods);
    void CancelCapture();
    void OnRowButton(int row, int which);
    void AfterHotkeyChange();
    void OnOption(int id);
    void OnPasswordButton(int id);
    void OnAutostart();
    void OnCommand(int id, int code);
    void Paint();
    LRESULT OnCtlColorStatic(HDC dc, HWND control);
    void SetCheck(int id, bool on);
    [[nodiscard]] bool Checked(int id) const;

    ui::FontSet fonts;
    std::u16string protectionNoteText;
};

void OpenSettings();
void DestroySettingsWindow();
// The open window, or null (tests).
SettingsWindow* CurrentSettingsWindow();

}  // namespace prm::settingsui
