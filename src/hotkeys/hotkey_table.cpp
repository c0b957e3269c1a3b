#include "hotkeys/hotkey_table.h"

namespace prm::hotkeys {

namespace {

struct FunctionRow {
    std::u16string_view name;
    uint32_t storage::AppSettings::*mods;
    uint32_t storage::AppSettings::*vk;
};

// Indexed by function number - 1.
constexpr FunctionRow kFunctions[] = {
    {u"기호판", &storage::AppSettings::paletteHotkeyMods, &storage::AppSettings::paletteHotkeyVk},
    {u"색상 추출", &storage::AppSettings::colorHotkeyMods, &storage::AppSettings::colorHotkeyVk},
    {u"소리 끄고 켜기", &storage::AppSettings::miniMuteMods, &storage::AppSettings::miniMuteVk},
    {u"현재 창 항상 위로", &storage::AppSettings::miniTopMods, &storage::AppSettings::miniTopVk},
    {u"현재 선택된 문구를 구글로 검색", &storage::AppSettings::miniSearchMods, &storage::AppSettings::miniSearchVk},
    {u"윈도우캡쳐 단축키 추가", &storage::AppSettings::miniCaptureMods, &storage::AppSettings::miniCaptureVk},
    {u"색상 작업창 바로 열기", &storage::AppSettings::colorWorkspaceHotkeyMods,
     &storage::AppSettings::colorWorkspaceHotkeyVk},
};

}  // namespace

std::u16string HotkeyFunctionName(int n) {
    if (n == kPaletteLocalPartner) {
        return u"기호판 항상 위로";
    }
    return IsValidFunction(n) ? std::u16string(kFunctions[n - 1].name) : std::u16string();
}

KeyCombo DefaultHotkey(int n) {
    static const storage::AppSettings kDefaults;
    return StoredHotkey(kDefaults, n);
}

KeyCombo StoredHotkey(const storage::AppSettings& settings, int n) {
    if (!IsValidFunction(n)) {
        return {};
    }
    return {settings.*kFunctions[n - 1].mods, settings.*kFunctions[n - 1].vk};
}

void StoreHotkey(storage::AppSettings& settings, int n, KeyCombo combo) {
    if (IsValidFunction(n)) {
        settings.*kFunctions[n - 1].mods = combo.mods;
        settings.*kFunctions[n - 1].vk = combo.vk;
    }
}

KeyCombo PaletteLocalHotkey(const storage::AppSettings& settings) {
    return {settings.topmostHotkeyMods, settings.topmostHotkeyVk};
}

}  // namespace prm::hotkeys
