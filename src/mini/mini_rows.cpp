#include "mini/mini_rows.h"

namespace prm::mini {

std::array<MiniRow, kMiniRowCount> BuildMiniRows(const hotkeys::HotkeyTable& table, int captureRow) {
    const bool capturing = captureRow >= 0;
    std::array<MiniRow, kMiniRowCount> rows;
    for (int r = 0; r < kMiniRowCount; ++r) {
        MiniRow& row = rows[r];
        row.function = kRowFunctions[r];
        row.name = hotkeys::HotkeyFunctionName(row.function);
        const hotkeys::HotkeyStatus status = table.Status(row.function);
        if (r == captureRow) {
            row.keyText = kCapturePrompt;
        } else {
            row.keyText = status.vk != 0 ? table.ComboText(status.mods, status.vk) : u"미지정";
        }
        row.statusText = table.StatusText(row.function);
        row.failed = table.Failed(row.function);
        row.changeEnabled = !capturing;
        row.defaultEnabled = !capturing;
        row.clearEnabled = !capturing && status.vk != 0;
    }
    return rows;
}

}  // namespace prm::mini
