#pragma once

#include <array>
#include <string>

#include "hotkeys/hotkey_registry.h"

namespace prm::mini {

inline constexpr int kMiniRowCount = 4;
// Row r shows hotkey function kRowFunctions[r]: mute, topmost, search, capture.
inline constexpr std::array<int, kMiniRowCount> kRowFunctions = {3, 4, 5, 6};

inline constexpr char16_t kCapturePrompt[] = u"키를 누르세요… (Esc: 취소)";
inline constexpr char16_t kCaptureCancelled[] = u"변경을 취소했습니다.";
inline constexpr char16_t kCaptureStartFailed[] =
    u"키 지정을 시작하지 못했습니다(입력 감지 훅 설치 실패). 잠시 뒤 다시 시도하세요.";

// What one row of the mini tools window shows and allows.
struct MiniRow {
    int function = 0;
    std::u16string name;
    std::u16string keyText;
    std::u16string statusText;
    bool failed = false;  // painted dark red
    bool changeEnabled = false;
    bool defaultEnabled = false;
    bool clearEnabled = false;
};

// `captureRow` is the row being captured, or -1.
[[nodiscard]] std::array<MiniRow, kMiniRowCount> BuildMiniRows(const hotkeys::HotkeyTable& table, int captureRow);

}  // namespace prm::mini
