#include "expander/uia_field.h"

namespace prm::expander {

namespace {

// ARIA properties are "name=value" pairs separated by semicolons, in whatever case the page wrote them.
bool AriaSaysMultiline(const std::u16string& aria) {
    std::u16string lowered = aria;
    for (char16_t& unit : lowered) {
        if (unit >= u'A' && unit <= u'Z') {
            unit = static_cast<char16_t>(unit - u'A' + u'a');
        }
    }
    return lowered.find(u"multiline=true") != std::u16string::npos;
}

}  // namespace

FieldProbe DescribeFocusedField(const UiaFieldFacts& facts) {
    FieldProbe probe;
    probe.found = true;
    probe.isPassword = facts.isPassword;
    probe.multiline = facts.controlType == kControlTypeDocument || AriaSaysMultiline(facts.ariaProperties);
    probe.hasTextPattern = facts.textPatternAvailable;
    probe.readOnly = facts.valuePatternAvailable && facts.valueIsReadOnly;
    const bool enabled = facts.enabled.value_or(true);
    const bool textLike = facts.controlType == kControlTypeEdit || facts.controlType == kControlTypeDocument ||
                          facts.textPatternAvailable;
    probe.editable = enabled && !probe.readOnly && textLike;
    return probe;
}

}  // namespace prm::expander
