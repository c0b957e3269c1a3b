#include "expander/abbrev_forms.h"

#include "base/text_units.h"
#include "expander/hangul.h"

namespace prm::expander {

AbbrevForms ComputeAbbrevForms(std::u16string_view abbreviation, bool koreanMapping) {
    AbbrevForms forms;
    if (base::ContainsHangul(abbreviation)) {
        forms.hangulForm = abbreviation;
        forms.hangulValid = true;
        if (HangulToKeys(abbreviation, forms.keyText)) {
            forms.englishForm = forms.keyText;
            forms.englishValid = koreanMapping;
        } else {
            forms.keyText.clear();
        }
        return forms;
    }
    forms.keyText = abbreviation;
    forms.englishForm = abbreviation;
    forms.englishValid = true;
    forms.hangulForm = KeysToHangul(abbreviation);
    forms.hangulValid = koreanMapping;
    return forms;
}

std::u16string RecognisedInputText(const AbbrevForms& forms) {
    const std::u16string prefix = u"인식되는 입력: ";
    if (forms.englishValid && forms.hangulValid) {
        if (forms.englishForm == forms.hangulForm) {
            return prefix + forms.englishForm + u" (영문·한글 상태 모두)";
        }
        return prefix + forms.englishForm + u" 또는 " + forms.hangulForm;
    }
    if (forms.englishValid) {
        return prefix + forms.englishForm + u" (영문 상태)";
    }
    if (forms.hangulValid) {
        return prefix + forms.hangulForm + u" (한글 상태)";
    }
    return {};
}

std::u16string AbbreviationInputLine(std::u16string_view abbreviation, bool koreanMapping) {
    const AbbrevForms forms = ComputeAbbrevForms(abbreviation, koreanMapping);
    if (koreanMapping && base::ContainsHangul(abbreviation) && forms.keyText.empty()) {
        return u"한글 대응: 두벌식 키로 칠 수 없는 글자가 있어 한/영 대응을 쓸 수 없습니다.";
    }
    return RecognisedInputText(forms);
}

}  // namespace prm::expander
