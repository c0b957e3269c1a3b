#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace prm::app {

// The tray menu's item ids. 0 is what a dismissed menu returns.
enum class TrayCommand : unsigned {
    kNone = 0,
    kPalette = 1,
    kPicker = 2,
    kColorWorkspace = 3,
    kSnippets = 4,
    kMiniTools = 5,
    kSettings = 6,
    kExit = 7,
    kHelp = 8,
};

// One row of the menu, top to bottom; a row with kNone is the separator.
struct TrayMenuItem {
    TrayCommand command;
    std::u16string_view text;
};

[[nodiscard]] std::span<const TrayMenuItem> TrayMenuItems();
inline constexpr TrayCommand kDefaultTrayCommand = TrayCommand::kPalette;

// Unknown ids (nothing the menu holds) read as kNone.
[[nodiscard]] TrayCommand TrayCommandFromId(uintptr_t id);

struct ScreenPoint {
    int x = 0;
    int y = 0;
};

// What the menu's items reach. The Win32 one calls the shell's entry points into each tool.
class TrayTargets {
public:
    virtual ~TrayTargets() = default;
    virtual void OpenPalette() = 0;
    virtual void StartColorPicker() = 0;
    [[nodiscard]] virtual bool ColorPickerRunning() = 0;
    // Shows the existing workspace near the point, or opens a new one there starting from white.
    virtual void OpenColorWorkspaceAtPoint(ScreenPoint point) = 0;
    virtual void OpenSnippetManager() = 0;
    virtual void OpenMiniTools() = 0;
    virtual void OpenSettings() = 0;
    virtual void OpenHelp() = 0;
    // The snippet manager may hold unsaved edits and ask the user; true when it agrees (or is not open).
    [[nodiscard]] virtual bool SnippetManagerMayClose() = 0;
    virtual void DestroyMainWindow() = 0;
};

// Runs the chosen item. `menuPoint` is where the menu was shown.
void DispatchTrayCommand(TrayCommand command, ScreenPoint menuPoint, TrayTargets& targets);

}  // namespace prm::app
