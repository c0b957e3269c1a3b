#include "settingsui/settings_model.h"

namespace prm::settingsui {

namespace {

constexpr char16_t kPasswordModeRun[] =
    u"기호·텍스트 대치 파일을 비밀번호에서 만든 키로 암호화합니다(PBKDF2-SHA256, AES-256-GCM). 비밀번호 없이는 열 "
    u"수 없고, 비밀번호를 잊으면 복구할 수 없습니다. 잠긴 동안에는 본문 대신 '등록된 약어인지'만 확인하는 대조값을 "
    u"쓰므로, 흔한 약어는 등록 여부를 추측할 수 있습니다. ";
constexpr char16_t kDefaultModeRun[] =
    u"기본 모드: 기호·상용구 파일은 메모장 등으로 열어도 원문이 보이지 않게 암호화합니다. 다만 같은 프로그램이 "
    u"있으면 누구나 열 수 있습니다(폴더째 다른 PC로 복사해도 열림). 남이 열면 안 되는 내용은 비밀번호 보호를 켜세요. ";
constexpr char16_t kAskRun[] = u"실행 후 처음 기호 · 상용구 기능을 사용하려 할때 비밀번호를 묻게 됩니다.";
constexpr char16_t kPlainSettingsRun[] =
    u"\n일반 설정(단축키·클릭 방식·창 위치·색 형식)은 settings.ini에 평문으로 저장됩니다.";
constexpr int32_t kAskRunColor = 0x00BE5400;  // RGB(0, 84, 190)

constexpr char16_t kStatusDefault[] = u"비밀번호 보호: 꺼짐 (기본 암호화)";
constexpr char16_t kStatusLocked[] = u"비밀번호 보호: 켜짐 (잠김)";
constexpr char16_t kStatusUnlocked[] = u"비밀번호 보호: 켜짐 (이번 실행에서 잠금 해제됨)";
constexpr char16_t kStatusPending[] = u"비밀번호 설정 변경 마무리 대기 중 - 편집·저장이 잠시 막혀 있습니다";

std::u16string KeyOrNone(const hotkeys::HotkeyTable& table, uint32_t mods, uint32_t vk) {
    return vk != 0 ? table.ComboText(mods, vk) : std::u16string(kNoKey);
}

}  // namespace

std::array<SettingsRow, kRowCount> BuildSettingsRows(const hotkeys::HotkeyTable& table,
                                                     hotkeys::KeyCombo paletteLocal,
                                                     int captureRow) {
    const bool capturing = captureRow >= 0;
    std::array<SettingsRow, kRowCount> rows;
    for (int r = 0; r < kRowCount; ++r) {
        SettingsRow& row = rows[r];
        uint32_t mods = paletteLocal.mods;
        uint32_t vk = paletteLocal.vk;
        if (r < kGlobalRowCount) {
            const int function = kRowFunctions[r];
            const hotkeys::HotkeyStatus status = table.Status(function);
            mods = status.mods;
            vk = status.vk;
            if (status.state == hotkeys::RegState::kRegistered) {
                row.statusText = u"사용 중";
            } else {
                row.statusText = vk != 0 ? u"등록 실패" : kNoKey;
            }
            row.failed = table.Failed(function);
        }
        row.keyText = r == captureRow ? std::u16string(kCapturePrompt) : KeyOrNone(table, mods, vk);
        row.changeEnabled = !capturing;
        row.defaultEnabled = !capturing;
        row.clearEnabled = !capturing && vk != 0;
    }
    return rows;
}

std::u16string StartupFailureSummary(const hotkeys::HotkeyTable& table) {
    std::u16string summary;
    for (int function : kRowFunctions) {
        if (!table.Failed(function)) {
            continue;
        }
        const hotkeys::HotkeyStatus status = table.Status(function);
        if (!summary.empty()) {
            summary += u"\r\n";
        }
        summary += hotkeys::HotkeyFunctionName(function) + u"(" + table.ComboText(status.mods, status.vk) + u"): " +
                   table.StatusText(function);
    }
    return summary;
}

ProtectionSection BuildProtectionSection(const ProtectionInput& input) {
    ProtectionSection section;
    if (input.switchPending) {
        section.status = kStatusPending;
    } else if (!input.passwordMode) {
        section.status = kStatusDefault;
    } else {
        section.status = input.locked ? kStatusLocked : kStatusUnlocked;
    }
    section.showEnable = !input.passwordMode;
    section.showChange = input.passwordMode;
    section.showDisable = input.passwordMode;
    section.buttonsEnabled = input.folderUsable && !input.switchPending;
    section.noteRuns.push_back({input.passwordMode ? kPasswordModeRun : kDefaultModeRun, ui::kSystemTextColor});
    // Without a password there is nothing to ask for, so the sentence would mislead.
    if (input.passwordMode) {
        section.noteRuns.push_back({kAskRun, kAskRunColor});
    }
    section.noteRuns.push_back({kPlainSettingsRun, ui::kSystemTextColor});
    return section;
}

std::u16string DataLocationText(const std::u16string& folder, bool usable) {
    std::u16string text = u"저장 위치: " + folder;
    if (!usable) {
        text += u"\r\n(쓸 수 없음 - 변경 내용이 저장되지 않습니다)";
    }
    return text;
}

OptionResult ApplyOption(bool& field, bool wanted, const SaveFunction& save, std::u16string& message) {
    if (field == wanted) {
        return OptionResult::kUnchanged;
    }
    const bool previous = field;
    field = wanted;
    if (save(message)) {
        return OptionResult::kSaved;
    }
    field = previous;
    return OptionResult::kRolledBack;
}

}  // namespace prm::settingsui
