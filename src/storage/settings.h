#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace prm::storage {

// Every general setting with its built-in default. A plain value: backup serialises it; restore, reload and the
// legacy import replace it as a whole. The current record lives on the main thread only (CurrentSettings).
struct AppSettings {
    int32_t version = 2;
    uint32_t paletteHotkeyMods = 3;
    uint32_t paletteHotkeyVk = 0x44;
    uint32_t colorHotkeyMods = 3;
    uint32_t colorHotkeyVk = 0x56;
    uint32_t colorWorkspaceHotkeyMods = 0;
    uint32_t colorWorkspaceHotkeyVk = 0;
    uint32_t topmostHotkeyMods = 1;
    uint32_t topmostHotkeyVk = 0x54;
    bool reverseClick = false;
    bool paletteAutoClose = false;
    bool paletteTopmost = false;
    int32_t paletteX = INT32_MIN;  // INT32_MIN: no stored position
    int32_t paletteY = INT32_MIN;
    int32_t paletteW = 0;  // 0: no stored size
    int32_t paletteH = 0;
    int32_t lastCategory = 0;
    int32_t colorFormat = 0;
    bool colorIncludeHash = true;
    bool colorCopyOnly = false;
    int32_t colorTheme = 0;
    std::array<uint32_t, 10> customColors{};
    std::array<bool, 10> customColorSet{};
    bool legacyImportHandled = false;
    bool symbolSpacesTrimmed = false;
    uint32_t miniMuteMods = 0;
    uint32_t miniTopMods = 2;
    uint32_t miniSearchMods = 1;
    uint32_t miniCaptureMods = 1;
    uint32_t miniMuteVk = 0x13;
    uint32_t miniTopVk = 0x2D;
    uint32_t miniSearchVk = 0x47;
    uint32_t miniCaptureVk = 0x2C;
    bool clockWheelVolume = true;
    bool snippetTextMatch = false;
    bool snippetIgnoreCase = true;
    bool trayStart = true;

    bool operator==(const AppSettings&) const = default;
};

// Applies settings.ini text to `settings`, keeping every field the text does not mention. Invalid UTF-8 leaves
// `settings` untouched. Returns whether a "Version" line was present.
bool ParseSettingsText(std::span<const uint8_t> bytes, AppSettings& settings);

// The fixed-order writer: UTF-8 without a byte-order mark, CR LF line ends.
std::vector<uint8_t> SerializeSettings(const AppSettings& settings);

// A colour is 24 bits; a hand-edited high byte must never reach painting code.
constexpr uint32_t kColorMask = 0x00FFFFFF;

}  // namespace prm::storage
