#include "settingsui/settings_layout.h"

#include <algorithm>

namespace prm::settingsui {

namespace {

constexpr int kClientWidth = 960;
constexpr int kLeftX = 16;
constexpr int kLeftWidth = 470;
constexpr int kRightX = 510;
constexpr int kRightWidth = 434;
constexpr int kIndentX = 530;
constexpr int kIndentWidth = 414;

int Scale(int value, unsigned dpi) {
    // MulDiv's rounding: half away from zero, which for non-negative values is this.
    return static_cast<int>((static_cast<long long>(value) * dpi * 2 + 96) / (96 * 2));
}

class Placer {
public:
    Placer(unsigned dpi, SettingsLayout& layout) : dpi_(dpi), layout_(layout) {}
    // x, width and height in 96-DPI units; y already in pixels.
    void Put(int id, int x, int y, int width, int height) {
        layout_.places.push_back({id, S(x), y, S(width), S(height)});
    }
    void PutNote(int id, int x, int y, int width, int heightPixels) {
        layout_.places.push_back({id, S(x), y, S(width), heightPixels});
    }
    // A hotkey row whose buttons' top is y (pixels).
    void PutRow(const RowIds& ids, int y) {
        Put(ids.label, 16, y + S(6), 138, 22);
        Put(ids.key, 158, y + S(2), 112, 26);
        Put(ids.change, 274, y, 48, 30);
        Put(ids.reset, 325, y, 56, 30);
        Put(ids.clear, 384, y, 48, 30);
        if (ids.status != 0) {
            Put(ids.status, 436, y + S(7), 50, 20);
        }
    }
    int S(int value) const { return Scale(value, dpi_); }

private:
    unsigned dpi_;
    SettingsLayout& layout_;
};

}  // namespace

int NoteWidth(int id, unsigned dpi) {
    switch (id) {
        case kHotkeyNote:
            return Scale(kLeftWidth, dpi);
        case kCopyOnlyNote:
            return Scale(kIndentWidth, dpi);
        default:
            return Scale(kRightWidth, dpi);
    }
}

int SeparatorThickness(unsigned dpi) {
    const int scaled = Scale(2, dpi);
    return scaled < 3 ? 2 : scaled;
}

SettingsLayout LayoutSettings(unsigned dpi, const NoteHeights& notes) {
    SettingsLayout layout;
    Placer p(dpi, layout);
    const auto S = [&p](int v) { return p.S(v); };

    // Left column: the global hotkeys, then the palette.
    p.Put(kHotkeyTitle, kLeftX, S(12), kLeftWidth, 22);
    p.Put(kHotkeyHint, kLeftX, S(38), kLeftWidth, 18);
    p.PutRow(kRowIds[0], S(62));
    p.PutRow(kRowIds[1], S(98));
    p.PutRow(kRowIds[2], S(134));
    p.PutNote(kHotkeyNote, kLeftX, S(172), kLeftWidth, notes.hotkeyNote);
    const int statusTop = S(172) + notes.hotkeyNote + S(4);
    p.Put(kHotkeyStatus, kLeftX, statusTop, kLeftWidth, 52);
    int y = statusTop + S(56);
    layout.leftSeparators.push_back(y);
    p.Put(kPaletteTitle, kLeftX, y + S(12), kLeftWidth, 22);
    p.Put(kClickNormal, kLeftX, y + S(38), kLeftWidth, 36);
    p.Put(kClickReversed, kLeftX, y + S(76), kLeftWidth, 36);
    p.Put(kAutoClose, kLeftX, y + S(118), kLeftWidth, 24);
    const int autoCloseNote = y + S(142);
    p.Put(kAutoCloseNote, 36, autoCloseNote, 450, 20);
    p.PutRow(kRowIds[3], autoCloseNote + S(28));
    p.Put(kLocalNote, 36, autoCloseNote + S(62), 450, 20);
    const int localStatus = autoCloseNote + S(84);
    p.Put(kLocalStatus, 36, localStatus, 450, 36);
    const int leftEnd = localStatus + S(40);

    // Right column: colour, protection, data and start.
    p.Put(kColorTitle, kRightX, S(12), kRightWidth, 22);
    p.Put(kCopyOnly, kRightX, S(38), kRightWidth, 24);
    p.PutNote(kCopyOnlyNote, kIndentX, S(64), kIndentWidth, notes.copyOnlyNote);
    y = S(64) + notes.copyOnlyNote + S(8);
    layout.rightSeparators.push_back(y);
    p.Put(kProtectionTitle, kRightX, y + S(12), kRightWidth, 22);
    p.Put(kProtectionStatus, kRightX, y + S(38), kRightWidth, 22);
    const int protectionButtons = y + S(64);
    p.Put(kEnablePassword, kRightX, protectionButtons, 180, 30);
    p.Put(kChangePassword, kRightX, protectionButtons, 180, 30);
    p.Put(kDisablePassword, 696, protectionButtons, 180, 30);
    p.PutNote(kProtectionNote, kRightX, protectionButtons + S(36), kRightWidth, notes.protectionNote);
    y = protectionButtons + S(36) + notes.protectionNote + S(8);
    layout.rightSeparators.push_back(y);
    p.Put(kDataTitle, kRightX, y + S(12), kRightWidth, 22);
    const int location = y + S(38);
    p.Put(kDataLocation, kRightX, location, kRightWidth, 36);
    const int dataButtons = location + S(38);
    p.Put(kOpenFolder, kRightX, dataButtons, 132, 30);
    p.Put(kBackup, 648, dataButtons, 104, 30);
    p.Put(kRestore, 758, dataButtons, 104, 30);
    const int backupNote = dataButtons + S(36);
    p.PutNote(kBackupNote, kRightX, backupNote, kRightWidth, notes.backupNote);
    const int trayStart = backupNote + notes.backupNote + S(6);
    p.Put(kTrayStart, kRightX, trayStart, kRightWidth, 24);
    const int trayNote = trayStart + S(24);
    p.Put(kTrayStartNote, kIndentX, trayNote, kIndentWidth, 20);
    const int autostart = trayNote + S(26);
    p.Put(kAutostart, kRightX, autostart, kRightWidth, 24);
    const int rightEnd = autostart + S(32);

    const int closeTop = std::max(leftEnd, rightEnd);
    p.Put(kCloseButton, 854, closeTop, 90, 30);
    layout.clientWidth = S(kClientWidth);
    layout.clientHeight = closeTop + S(30) + S(12);
    return layout;
}

}  // namespace prm::settingsui
