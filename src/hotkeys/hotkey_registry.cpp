#include "hotkeys/hotkey_registry.h"

#include "base/text_units.h"
#include "hotkeys/key_rules.h"

namespace prm::hotkeys {

namespace {

int32_t EvenId(int n) {
    return kFirstHotkeyId + 2 * n;
}

constexpr char16_t kSaveFailedPrefix[] = u"설정 파일에 저장하지 못했습니다. ";

}  // namespace

std::u16string HotkeyErrorText(std::u16string systemText, uint32_t code) {
    while (!systemText.empty()) {
        const char16_t last = systemText.back();
        if (last != u'\r' && last != u'\n' && last != u' ' && last != u'.') {
            break;
        }
        systemText.pop_back();
    }
    if (systemText.empty()) {
        systemText = u"알 수 없는 오류";
    }
    return systemText + u" (오류 " + base::DecimalText(code) + u")";
}

std::u16string HotkeyTable::ComboText(uint32_t mods, uint32_t vk) const {
    return KeyComboText(mods & kModMask, vk, platform_);
}

RegState HotkeyTable::TryRegister(int n, uint32_t mods, uint32_t vk, bool odd, int32_t& id, uint32_t& error) {
    id = 0;
    error = 0;
    if (IsUnsupportedKey(vk)) {
        return RegState::kUnsupported;
    }
    if (IsReservedCombination(mods, vk)) {
        return RegState::kReserved;
    }
    const int32_t wanted = EvenId(n) + (odd ? 1 : 0);
    uint32_t code = 0;
    if (platform_.Register(wanted, mods & kModMask, vk, code)) {
        id = wanted;
        return RegState::kRegistered;
    }
    error = code;
    return code == kErrorHotkeyAlreadyRegistered ? RegState::kInUse : RegState::kFailed;
}

std::u16string HotkeyTable::FailureText(RegState state,
                                        uint32_t mods,
                                        uint32_t vk,
                                        uint32_t error,
                                        int32_t partner) const {
    const std::u16string k = ComboText(mods, vk);
    switch (state) {
        case RegState::kOwnConflict:
            return k + u" 조합은 이 프로그램의 '" + HotkeyFunctionName(partner) + u"' 기능에서 사용 중입니다.";
        case RegState::kInUse:
            return (mods & kModWin) ? k + u" 조합은 Windows 또는 다른 프로그램이 이미 등록해 쓰고 있습니다(오류 1409)."
                                    : k + u" 조합은 다른 프로그램이 이미 등록해 쓰고 있습니다(오류 1409).";
        case RegState::kReserved:
            return k + u"는 Windows가 시스템 기능에 쓰는 예약 조합이라 등록할 수 없습니다.";
        case RegState::kUnsupported:
            return k + u"는 단축키로 쓸 수 없는 키입니다.";
        case RegState::kFailed:
            return k + u" 등록 실패: " + HotkeyErrorText(platform_.SystemErrorText(error), error);
        default:
            return {};
    }
}

void HotkeyTable::RegisterAll(std::u16string* summary) {
    if (summary) {
        summary->clear();
    }
    for (int n = kFirstFunction; n <= kLastFunction; ++n) {
        HotkeySlot& slot = MutableSlot(n);
        if (slot.state == RegState::kRegistered && slot.id != 0) {
            platform_.Unregister(slot.id);
        }
        slot = {};
        const KeyCombo stored = StoredHotkey(settings_, n);
        slot.mods = stored.mods;
        slot.vk = stored.vk;
        if (slot.vk == 0) {
            continue;
        }
        const int partner = FindConflict(n, slot.mods, slot.vk, true);
        if (partner > 0 && partner < n) {
            slot.state = RegState::kOwnConflict;
            slot.conflictWith = partner;
        } else {
            slot.state = TryRegister(n, slot.mods, slot.vk, false, slot.id, slot.error);
        }
        if (slot.state != RegState::kRegistered && summary) {
            if (!summary->empty()) {
                *summary += u"\n";
            }
            *summary += HotkeyFunctionName(n) + u": " +
                        FailureText(slot.state, slot.mods, slot.vk, slot.error, slot.conflictWith);
        }
    }
}

void HotkeyTable::UnregisterAll() {
    for (HotkeySlot& slot : slots_) {
        if (slot.id != 0) {
            platform_.Unregister(slot.id);
        }
        slot.id = 0;
        if (slot.state == RegState::kRegistered) {
            slot.state = RegState::kNone;
        }
    }
}

HotkeyStatus HotkeyTable::Status(int n) const {
    if (!IsValidFunction(n)) {
        return {};
    }
    const HotkeySlot& slot = Slot(n);
    HotkeyStatus status{slot.mods, slot.vk, slot.state, slot.error, slot.conflictWith};
    if (slot.vk == 0) {
        status.state = RegState::kNone;
    }
    return status;
}

bool HotkeyTable::Failed(int n) const {
    const HotkeyStatus status = Status(n);
    return status.vk != 0 && status.state != RegState::kRegistered;
}

std::u16string HotkeyTable::StatusText(int n) const {
    const HotkeyStatus status = Status(n);
    switch (status.state) {
        case RegState::kRegistered:
            return u"사용 중";
        case RegState::kOwnConflict:
            return u"등록 실패 · 이 프로그램의 '" + HotkeyFunctionName(status.conflictWith) + u"' 기능에서 사용 중";
        case RegState::kInUse:
            return (status.mods & kModWin) ? u"등록 실패 · Windows 또는 다른 프로그램이 사용 중"
                                           : u"등록 실패 · 다른 프로그램이 사용 중";
        case RegState::kReserved:
            return u"등록 실패 · Windows 예약 조합";
        case RegState::kUnsupported:
            return u"등록 실패 · 지원하지 않는 키";
        case RegState::kFailed:
            return u"등록 실패 · 오류 " + base::DecimalText(status.error);
        default:
            return u"미지정";
    }
}

int HotkeyTable::FindConflict(int n, uint32_t mods, uint32_t vk, bool registeredOnly) const {
    const uint32_t m = mods & kModMask;
    for (int other = kFirstFunction; other <= kLastFunction; ++other) {
        if (other == n) {
            continue;
        }
        const KeyCombo stored = StoredHotkey(settings_, other);
        if (stored.vk == vk && (stored.mods & kModMask) == m &&
            (!registeredOnly || Slot(other).state == RegState::kRegistered)) {
            return other;
        }
    }
    const KeyCombo local = PaletteLocalHotkey(settings_);
    if (local.vk == vk && (local.mods & kModMask) == m) {
        return kPaletteLocalPartner;
    }
    return 0;
}

int HotkeyTable::FunctionForId(int id) const {
    if (id < kFirstHotkeyId) {
        return 0;
    }
    const int n = (id - kFirstHotkeyId) / 2;
    if (!IsValidFunction(n)) {
        return 0;
    }
    const HotkeySlot& slot = Slot(n);
    return slot.state == RegState::kRegistered && slot.id == id ? n : 0;
}

// What stays in force after a refusal, worked out before anything is tried.
std::u16string HotkeyTable::KeepsSuffix(int n) const {
    const HotkeySlot& slot = Slot(n);
    if (slot.state == RegState::kRegistered) {
        return u" 기존 " + ComboText(slot.mods, slot.vk) + u"을(를) 그대로 사용합니다.";
    }
    if (StoredHotkey(settings_, n).vk != 0) {
        return u" 설정은 바꾸지 않았습니다.";
    }
    return u" 단축키 없이 둡니다.";
}

bool HotkeyTable::Clear(int n, std::u16string& message) {
    const std::u16string keeps = KeepsSuffix(n);
    const KeyCombo remembered = StoredHotkey(settings_, n);
    StoreHotkey(settings_, n, {});
    std::u16string error;
    if (!platform_.SaveSettings(error)) {
        // The registration stays, so file and system still agree.
        StoreHotkey(settings_, n, remembered);
        message = u"해제하지 않음: " + std::u16string(kSaveFailedPrefix) + error + keeps;
        return false;
    }
    HotkeySlot& slot = MutableSlot(n);
    if (slot.state == RegState::kRegistered && slot.id != 0) {
        platform_.Unregister(slot.id);
    }
    slot = {};
    if (n == static_cast<int>(HotkeyFunction::kTopmost)) {
        platform_.ReleaseTopmostMarks();
    }
    message = HotkeyFunctionName(n) + u" 단축키를 해제했습니다.";
    return true;
}

bool HotkeyTable::Change(int n, uint32_t mods, uint32_t vk, std::u16string& message) {
    message.clear();
    if (!IsValidFunction(n)) {
        return false;
    }
    if (vk == 0) {
        return Clear(n, message);
    }
    const std::u16string keeps = KeepsSuffix(n);
    const uint32_t m = mods & kModMask;
    const std::u16string k = ComboText(m, vk);
    if (!IsUnsupportedKey(vk) && CollidesWithTyping(n, m, vk)) {
        message = u"등록하지 않음: " + k + u"는 일반 타이핑과 겹칩니다. Ctrl·Alt·Win 중 하나를 함께 누르세요" +
                  (IsMiniTool(n) ? u"(Pause·Scroll Lock·Insert·F1~F24 같은 특수키는 단독으로 쓸 수 있습니다)." : u".") +
                  keeps;
        return false;
    }
    if (n == static_cast<int>(HotkeyFunction::kCapture) && vk == 0x53 && m == (kModWin | kModShift)) {
        message =
            u"등록하지 않음: Win+Shift+S는 Windows 기본 캡처 키입니다. 기본 키에 더해 쓸 다른 키를 지정하세요." + keeps;
        return false;
    }
    if (const int partner = FindConflict(n, m, vk, false); partner != 0) {
        message = u"등록하지 않음: " + k + u" 조합은 이 프로그램의 '" + HotkeyFunctionName(partner) +
                  u"' 기능에서 사용 중입니다." + keeps;
        return false;
    }
    HotkeySlot& slot = MutableSlot(n);
    const bool registered = slot.state == RegState::kRegistered;
    if (registered && slot.mods == m && slot.vk == vk) {
        message = HotkeyFunctionName(n) + u" 단축키 " + k + u" 사용 중(변경 없음).";
        return true;
    }
    // The new combination goes in under the other id of the pair, so the old one works until the new is saved.
    const bool odd = registered && slot.id == EvenId(n);
    int32_t newId = 0;
    uint32_t error = 0;
    const RegState outcome = TryRegister(n, m, vk, odd, newId, error);
    if (outcome != RegState::kRegistered) {
        message = u"등록하지 않음: " + FailureText(outcome, m, vk, error, 0) + keeps;
        return false;
    }
    const KeyCombo remembered = StoredHotkey(settings_, n);
    StoreHotkey(settings_, n, {m, vk});
    std::u16string saveError;
    if (!platform_.SaveSettings(saveError)) {
        platform_.Unregister(newId);
        StoreHotkey(settings_, n, remembered);
        message = u"바꾸지 않음: " + std::u16string(kSaveFailedPrefix) + saveError + keeps;
        return false;
    }
    if (registered && slot.id != 0) {
        platform_.Unregister(slot.id);
    }
    slot = {m, vk, RegState::kRegistered, newId, 0, 0};
    message = HotkeyFunctionName(n) + u" 단축키를 " + k + u"(으)로 등록했습니다.";
    return true;
}

bool HotkeyTable::ResetToDefault(int n, std::u16string& message) {
    const KeyCombo defaults = DefaultHotkey(n);
    if (!Change(n, defaults.mods, defaults.vk, message)) {
        return false;
    }
    if (defaults.vk != 0) {
        message = u"기본값으로 되돌림: " + message;
    } else {
        message = u"기본값으로 되돌림: '" + HotkeyFunctionName(n) + u"'의 기본값은 미지정입니다(등록 해제).";
    }
    return true;
}

bool HotkeyTable::ChangePaletteLocal(uint32_t mods, uint32_t vk, std::u16string& message) {
    const uint32_t m = mods & kModMask;
    const KeyCombo remembered = PaletteLocalHotkey(settings_);
    if (vk != 0) {
        if ((m & (kModCtrl | kModAlt)) == 0) {
            message = u"등록하지 않음: 조합 입력창의 글자 입력과 겹치지 않게 Ctrl 또는 Alt를 함께 누르세요.";
            return false;
        }
        for (int n = kFirstFunction; n <= kLastFunction; ++n) {
            const KeyCombo stored = StoredHotkey(settings_, n);
            if (stored.vk != 0 && stored.vk == vk && (stored.mods & kModMask) == m) {
                message = u"등록하지 않음: " + ComboText(m, vk) + u" 조합은 이 프로그램의 '" + HotkeyFunctionName(n) +
                          u"' 기능에서 사용 중입니다.";
                return false;
            }
        }
    }
    settings_.topmostHotkeyMods = vk != 0 ? m : 0;
    settings_.topmostHotkeyVk = vk;
    std::u16string error;
    if (!platform_.SaveSettings(error)) {
        settings_.topmostHotkeyMods = remembered.mods;
        settings_.topmostHotkeyVk = remembered.vk;
        message = u"바꾸지 않음: " + std::u16string(kSaveFailedPrefix) + error;
        return false;
    }
    message =
        vk != 0
            ? u"‘기호판 항상 위로’ 단축키: " + ComboText(m, vk) + u" (기호판 안에서만)"
            : std::u16string(u"‘기호판 항상 위로’ 단축키를 해제했습니다. 기호판 위쪽 버튼은 그대로 쓸 수 있습니다.");
    return true;
}

}  // namespace prm::hotkeys
