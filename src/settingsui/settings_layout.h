#pragma once

#include <vector>

namespace prm::settingsui {

// Control ids of the settings window.
enum SettingsControl : int {
    kHotkeyTitle = 530,
    kHotkeyHint = 544,
    kHotkeyNote = 545,
    kHotkeyStatus = 508,
    kPaletteTitle = 531,
    kClickNormal = 509,
    kClickReversed = 510,
    kAutoClose = 511,
    kAutoCloseNote = 512,
    kLocalNote = 516,
    kLocalStatus = 517,
    kColorTitle = 533,
    kCopyOnly = 518,
    kCopyOnlyNote = 519,
    kProtectionTitle = 534,
    kProtectionStatus = 520,
    kEnablePassword = 521,
    kChangePassword = 522,
    kDisablePassword = 523,
    kProtectionNote = 524,
    kDataTitle = 535,
    kDataLocation = 525,
    kOpenFolder = 526,
    kBackup = 550,
    kRestore = 551,
    kBackupNote = 552,
    kTrayStart = 553,
    kTrayStartNote = 554,
    kAutostart = 529,
    kCloseButton = 2,
};

// A hotkey row's controls, in the order label, key display, change, default, clear, status (0 when none).
struct RowIds {
    int label, key, change, reset, clear, status;
};
inline constexpr RowIds kRowIds[4] = {
    {536, 500, 501, 546, 502, 503},
    {537, 504, 505, 547, 506, 507},
    {539, 540, 541, 548, 542, 543},
    {538, 513, 514, 549, 515, 0},
};

struct ControlPlace {
    int id = 0;
    int x = 0, y = 0, width = 0, height = 0;
};

// The heights (pixels at the layout's DPI) the four rich notes need at their widths; measure with NoteWidth.
struct NoteHeights {
    int hotkeyNote = 0;      // 545
    int copyOnlyNote = 0;    // 519
    int protectionNote = 0;  // 524
    int backupNote = 0;      // 552
};

struct SettingsLayout {
    std::vector<ControlPlace> places;
    std::vector<int> leftSeparators;   // y of each bar of the left column
    std::vector<int> rightSeparators;  // y of each bar of the right column
    int clientWidth = 0;
    int clientHeight = 0;
};

// The width (pixels) a rich note is laid out at.
[[nodiscard]] int NoteWidth(int id, unsigned dpi);
// Every control's place in pixels at `dpi`; the rich notes take their measured heights.
[[nodiscard]] SettingsLayout LayoutSettings(unsigned dpi, const NoteHeights& notes);
// The thickness of a separator bar.
[[nodiscard]] int SeparatorThickness(unsigned dpi);

}  // namespace prm::settingsui
