#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "hotkeys/hotkey_registry.h"
#include "ui/rich_note_layout.h"

namespace prm::settingsui {

// Rows 0..2 are the global hotkeys of these functions; row 3 is the palette's own always-on-top key.
inline constexpr int kGlobalRowCount = 3;
inline constexpr int kRowCount = 4;
inline constexpr int kPaletteLocalRow = 3;
inline constexpr std::array<int, kGlobalRowCount> kRowFunctions = {1, 2, 7};

inline constexpr char16_t kCapturePrompt[] = u"키를 누르세요…";
inline constexpr char16_t kCaptureCancelled[] = u"변경을 취소했습니다.";
inline constexpr char16_t kCaptureStartFailed[] = u"키 지정을 시작하지 못했습니다(입력 감지 훅 설치 실패).";
inline constexpr char16_t kNoKey[] = u"미지정";

// What one hotkey row shows and allows.
struct SettingsRow {
    std::u16string keyText;
    std::u16string statusText;  // empty for the palette-local row, which has no status static
    bool failed = false;        // the status is painted dark red
    bool changeEnabled = false;
    bool defaultEnabled = false;
    bool clearEnabled = false;
};

// `captureRow` is the row being captured (0..3) or -1.
[[nodiscard]] std::array<SettingsRow, kRowCount> BuildSettingsRows(const hotkeys::HotkeyTable& table,
                                                                   hotkeys::KeyCombo paletteLocal,
                                                                   int captureRow);

// One line per global row whose key failed to register at start or later ("name(key): status"), CR LF apart.
[[nodiscard]] std::u16string StartupFailureSummary(const hotkeys::HotkeyTable& table);

// The protection section from the vault's state and the data folder's.
struct ProtectionInput {
    bool passwordMode = false;
    bool locked = false;
    bool switchPending = false;
    bool folderUsable = true;
};

struct ProtectionSection {
    std::u16string status;
    bool showEnable = false;                // 521
    bool showChange = false;                // 522
    bool showDisable = false;               // 523
    bool buttonsEnabled = false;            // 521, 522, 523 and "복원..."
    std::vector<ui::RichNoteRun> noteRuns;  // 524
};

[[nodiscard]] ProtectionSection BuildProtectionSection(const ProtectionInput& input);

// "저장 위치: " and the folder, with the warning line when nothing can be written there.
[[nodiscard]] std::u16string DataLocationText(const std::u16string& folder, bool usable);

// A check-box or radio option: sets `field` to `wanted` and saves; a failed save puts the old value back.
enum class OptionResult { kUnchanged, kSaved, kRolledBack };
using SaveFunction = std::function<bool(std::u16string& message)>;
[[nodiscard]] OptionResult ApplyOption(bool& field, bool wanted, const SaveFunction& save, std::u16string& message);

}  // namespace prm::settingsui
