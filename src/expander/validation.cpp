#include "expander/validation.h"

#include <algorithm>

#include "base/text_units.h"
#include "expander/abbrev_forms.h"
#include "expander/snippet_payload.h"

namespace prm::expander {

namespace {

SnippetValidation Refuse(std::u16string_view reason, SnippetField field) {
    return {false, u"저장하지 않음: " + std::u16string(reason), field};
}

bool IsRefusedInAbbreviation(char16_t unit) {
    return unit < 0x20 || unit == 0x7F || base::IsWhiteSpace(unit);
}

}  // namespace

SnippetValidation ValidateSnippet(Snippet& snippet) {
    for (char16_t& unit : snippet.description) {
        if (unit == u'\r' || unit == u'\n' || unit == u'\t') {
            unit = u' ';
        }
    }
    const std::u16string& abbreviation = snippet.abbreviation;
    if (abbreviation.empty()) {
        return Refuse(u"약어를 입력하세요.", SnippetField::Abbreviation);
    }
    if (abbreviation.size() > kMaxValidAbbreviationUnits) {
        return Refuse(u"약어는 64자 이하로 입력하세요.", SnippetField::Abbreviation);
    }
    if (std::any_of(abbreviation.begin(), abbreviation.end(), IsRefusedInAbbreviation)) {
        return Refuse(u"약어에는 공백·줄바꿈·제어 문자를 넣을 수 없습니다.", SnippetField::Abbreviation);
    }
    if (base::CountCodePoints(abbreviation) < 2) {
        return Refuse(u"약어는 두 글자 이상이어야 합니다.", SnippetField::Abbreviation);
    }
    if (snippet.koreanMapping && base::ContainsHangul(abbreviation) &&
        ComputeAbbrevForms(abbreviation, true).keyText.empty()) {
        return Refuse(u"약어에 두벌식 키로 칠 수 없는 글자가 있어 한/영 대응을 켤 수 없습니다.",
                      SnippetField::KoreanMapping);
    }
    if (snippet.description.size() > kMaxValidDescriptionUnits) {
        return Refuse(u"설명은 200자 이하의 한 줄로 입력하세요.", SnippetField::Description);
    }
    if (snippet.body.empty()) {
        return Refuse(u"본문을 입력하세요.", SnippetField::Body);
    }
    // The reader refuses longer bodies, so saving one would leave a file that no longer loads.
    if (snippet.body.size() > kMaxBodyUnits) {
        return Refuse(u"본문은 4194304자 이하로 입력하세요.", SnippetField::Body);
    }
    return {};
}

}  // namespace prm::expander
