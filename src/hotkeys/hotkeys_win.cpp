#include "hotkeys/hotkeys_win.h"

#include <windows.h>

#include "app/app_state_win.h"
#include "app/entry_points_win.h"
#include "base/wide_win.h"
#include "storage/settings_file.h"
#include "storage/settings_save_win.h"

namespace prm::hotkeys {

namespace {

constexpr UINT kModNoRepeat = 0x4000;

class SystemHotkeys final : public HotkeyPlatform {
public:
    bool Register(int id, uint32_t mods, uint32_t vk, uint32_t& error) override {
        ::SetLastError(0);
        if (::RegisterHotKey(app::MainWindow(), id, (mods & kModMask) | kModNoRepeat, vk)) {
            return true;
        }
        error = ::GetLastError();
        return false;
    }
    void Unregister(int id) override { ::UnregisterHotKey(app::MainWindow(), id); }
    bool SaveSettings(std::u16string& message) override { return storage::SaveSettings(message); }
    std::u16string SystemErrorText(uint32_t code) override {
        wchar_t* text = nullptr;
        const DWORD length = ::FormatMessageW(
            FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER, nullptr, code,
            0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
        std::u16string result = length && text ? base::FromWide(text, length) : std::u16string();
        ::LocalFree(text);
        return result;
    }
    void ReleaseTopmostMarks() override {
        app::ReleaseAllTopmost();
        app::DropUnusedEventHooks();
    }
    std::u16string SystemKeyName(uint32_t vk) override {
        const UINT scan = ::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
        if (scan == 0) {
            return {};
        }
        LONG param = static_cast<LONG>(scan << 16);
        if (vk == VK_DIVIDE || vk == VK_NUMLOCK) {
            param |= 0x01000000;  // the extended-key bit names the keypad's slash and Num Lock correctly
        }
        wchar_t name[64] = {};
        const int length = ::GetKeyNameTextW(param, name, 64);
        return length > 0 ? base::FromWide(name, length) : std::u16string();
    }
};

SystemHotkeys& Platform() {
    static SystemHotkeys platform;
    return platform;
}

}  // namespace

HotkeyTable& Hotkeys() {
    static HotkeyTable table(storage::CurrentSettings(), Platform());
    return table;
}

bool ChangeHotkey(int function, uint32_t mods, uint32_t vk, std::u16string& message) {
    return Hotkeys().Change(function, mods, vk, message);
}

bool ResetHotkeyToDefault(int function, std::u16string& message) {
    return Hotkeys().ResetToDefault(function, message);
}

bool ChangePaletteTopmostKey(uint32_t mods, uint32_t vk, std::u16string& message) {
    return Hotkeys().ChangePaletteLocal(mods, vk, message);
}

HotkeyStatus GetHotkeyStatus(int function) {
    return Hotkeys().Status(function);
}

bool HotkeyFailed(int function) {
    return Hotkeys().Failed(function);
}

std::u16string HotkeyStatusText(int function) {
    return Hotkeys().StatusText(function);
}

int FindHotkeyConflict(int function, uint32_t mods, uint32_t vk, bool registeredOnly) {
    return Hotkeys().FindConflict(function, mods, vk, registeredOnly);
}

std::u16string KeyComboText(uint32_t mods, uint32_t vk) {
    return KeyComboText(mods, vk, Platform());
}

}  // namespace prm::hotkeys

namespace prm::app {

std::u16string RegisterAllHotkeys() {
    std::u16string summary;
    hotkeys::Hotkeys().RegisterAll(&summary);
    return summary;
}

void UnregisterAllHotkeys() {
    hotkeys::Hotkeys().UnregisterAll();
}

void DispatchHotkey(int id) {
    using hotkeys::HotkeyFunction;
    switch (static_cast<HotkeyFunction>(hotkeys::Hotkeys().FunctionForId(id))) {
        case HotkeyFunction::kPalette:
            // The same key closes the palette when the user is looking at it, and brings it up otherwise.
            if (PaletteWindowInFront()) {
                ClosePaletteWindow();
            } else {
                OpenPaletteWindow();
            }
            break;
        case HotkeyFunction::kColorPick:
            StartColorPicker();
            break;
        case HotkeyFunction::kMute:
            ToggleMute();
            break;
        case HotkeyFunction::kTopmost:
            ToggleTopmostOfForeground();
            break;
        case HotkeyFunction::kSearch:
            SearchSelection();
            break;
        case HotkeyFunction::kCapture:
            RunExtraCaptureKey();
            break;
        case HotkeyFunction::kColorWorkspace:
            if (!ColorPickerRunning()) {
                OpenColorWorkspace();
            }
            break;
        default:
            break;
    }
}

}  // namespace prm::app
