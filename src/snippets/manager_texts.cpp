#include "snippets/manager_texts.h"

#include <string>

namespace prm::snippets::text {

std::u16string Number(size_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

std::u16string CountLabel(size_t count) {
    return u"약어 " + Number(count) + u"개";
}

std::u16string HeldStatus(size_t held) {
    return u"충돌 때문에 자동 대치를 보류한 약어 " + Number(held) +
           u"개(빨간 글씨): 원본은 그대로 두었습니다. 약어를 고치거나 지우면 다시 동작합니다.";
}

std::u16string MultiSelectionLine(size_t count) {
    return u"여러 항목 선택 중 (" + Number(count) + u"개) - 편집하려면 하나만 고르세요";
}

std::u16string MultiSelectionStatus(size_t count) {
    return u"여러 항목 선택 중: [삭제]·Delete·Alt+D로 " + Number(count) + u"개를 함께 지울 수 있습니다.";
}

std::u16string SavedStatus(std::u16string_view action, size_t count, size_t held) {
    std::u16string status = std::u16string(action) + u" 저장됨: " + Number(count) + u"개, 바로 적용했습니다.";
    if (count == 0) {
        status += u" (등록된 약어가 없어 입력 감지를 쉽니다)";
    }
    if (held > 0) {
        status += u" (충돌로 자동 대치 보류 중인 약어 " + Number(held) + u"개)";
    }
    return status;
}

std::u16string DeleteAction(std::u16string_view abbreviation, size_t count) {
    const std::u16string what = count == 1 ? u"'" + std::u16string(abbreviation) + u"'" : Number(count) + u"개";
    return what + u" 삭제하고";
}

std::u16string OptionStatus(std::u16string_view label, bool on) {
    return std::u16string(label) + (on ? u" 옵션을 켰습니다." : u" 옵션을 껐습니다.") + u" 바로 적용했습니다.";
}

std::u16string OptionNotChangedText(std::u16string_view label) {
    return std::u16string(label) + u" 옵션을 바꾸지 않았습니다.";
}

std::u16string UnsavedInstruction(bool editing, std::u16string_view loadedAbbreviation) {
    if (!editing) {
        return std::u16string(kUnsavedNewInstruction);
    }
    return u"'" + std::u16string(loadedAbbreviation) + u"' 항목에 저장하지 않은 변경이 있습니다.";
}

std::u16string RowDescription(std::u16string_view description, bool held) {
    return held ? std::u16string(kHeldPrefix) + std::u16string(description) : std::u16string(description);
}

std::u16string DragStatus(std::u16string_view firstAbbreviation, size_t count) {
    constexpr std::u16string_view kTail = u" 옮기는 중 - 놓을 곳에서 단추를 떼세요 (Esc: 취소)";
    if (count == 1) {
        return u"'" + std::u16string(firstAbbreviation) + u"'을(를)" + std::u16string(kTail);
    }
    return u"선택한 " + Number(count) + u"개를" + std::u16string(kTail);
}

std::u16string DragImageText(std::u16string_view firstAbbreviation,
                             std::u16string_view firstDescription,
                             size_t count) {
    std::u16string label = u"  ↕ " + std::u16string(firstAbbreviation);
    if (!firstDescription.empty()) {
        label += u"  |  " + std::u16string(firstDescription);
    }
    if (count > 1) {
        label += u"  외 " + Number(count - 1) + u"개";
    }
    return label;
}

std::u16string DragCancelledStatus(std::u16string_view reason) {
    return u"순서 변경을 취소했습니다 (" + std::u16string(reason) + u"). 원래 순서를 유지합니다.";
}

std::u16string ReorderedStatus(size_t moved) {
    return u"순서를 바꿔 저장했습니다 (" + Number(moved) + u"개 이동). 대치 규칙에도 바로 반영했습니다.";
}

}  // namespace prm::snippets::text
