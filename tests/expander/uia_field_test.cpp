#include "expander/uia_field.h"

#include <gtest/gtest.h>

namespace prm::expander {
namespace {

constexpr int32_t kButton = 50000;

// Facts of an element of the given control type, changed by `edit`.
template <typename Edit>
UiaFieldFacts Facts(int32_t controlType, Edit edit) {
    UiaFieldFacts facts;
    facts.controlType = controlType;
    edit(facts);
    return facts;
}
UiaFieldFacts Facts(int32_t controlType) {
    return Facts(controlType, [](UiaFieldFacts&) {});
}

struct FieldCase {
    const char* name;
    UiaFieldFacts facts;
    bool multiline;
    bool editable;
    bool readOnly;
};

TEST(UiaField, JudgesTheFocusedElement) {
    const FieldCase cases[] = {
        {"plain edit", Facts(kControlTypeEdit), false, true, false},
        {"document is multiline", Facts(kControlTypeDocument), true, true, false},
        {"aria multiline in any case",
         Facts(kControlTypeEdit, [](UiaFieldFacts& f) { f.ariaProperties = u"readonly=false;MultiLine=TRUE"; }), true,
         true, false},
        {"aria multiline false",
         Facts(kControlTypeEdit, [](UiaFieldFacts& f) { f.ariaProperties = u"multiline=false"; }), false, true, false},
        {"custom control with a text pattern", Facts(kButton, [](UiaFieldFacts& f) { f.textPatternAvailable = true; }),
         false, true, false},
        {"button without text", Facts(kButton), false, false, false},
        {"read-only value",
         Facts(kControlTypeEdit,
               [](UiaFieldFacts& f) {
                   f.valuePatternAvailable = true;
                   f.valueIsReadOnly = true;
               }),
         false, false, true},
        {"read-only flag without a value pattern counts for nothing",
         Facts(kControlTypeEdit, [](UiaFieldFacts& f) { f.valueIsReadOnly = true; }), false, true, false},
        {"disabled", Facts(kControlTypeEdit, [](UiaFieldFacts& f) { f.enabled = false; }), false, false, false},
        {"no enabled answer counts as enabled", Facts(kControlTypeEdit), false, true, false},
    };
    for (const FieldCase& row : cases) {
        SCOPED_TRACE(row.name);
        const FieldProbe probe = DescribeFocusedField(row.facts);
        EXPECT_TRUE(probe.found);
        EXPECT_EQ(probe.multiline, row.multiline);
        EXPECT_EQ(probe.editable, row.editable);
        EXPECT_EQ(probe.readOnly, row.readOnly);
    }
}

TEST(UiaField, PasswordIsReportedAsSuch) {
    UiaFieldFacts facts;
    facts.controlType = kControlTypeEdit;
    facts.isPassword = true;
    EXPECT_TRUE(DescribeFocusedField(facts).isPassword);
}

}  // namespace
}  // namespace prm::expander
