#include "expander/excel.h"

#include "base/text_units.h"

namespace prm::expander {

bool IsExcelCellEditor(std::u16string_view className) {
    return className == u"EXCEL6" || className == u"EXCEL<";
}

ExcelVerdict JudgeExcelText(const ExcelEditState& state, std::u16string_view erase, bool ignoreCase) {
    if (!state.ok) {
        return ExcelVerdict::kRetry;
    }
    if (state.formulaStart && !state.atStart) {
        return ExcelVerdict::kRefuse;  // Excel would take the body as part of a formula
    }
    if (state.atStart) {
        // A lone "@name" is text; "@" in front of anything else starts Excel's function completion.
        const bool whole = erase.starts_with(u'@') && !state.hasSelection && state.beforeLength == state.textLength &&
                           state.textLength == erase.size() && base::EndsWith(state.before, erase, ignoreCase);
        return whole ? ExcelVerdict::kAccept : ExcelVerdict::kRetry;
    }
    return !state.hasSelection && base::EndsWith(state.before, erase, ignoreCase) ? ExcelVerdict::kAccept
                                                                                  : ExcelVerdict::kRetry;
}

bool SameExcelText(const ExcelEditState& a, const ExcelEditState& b) {
    return a.ok && b.ok && a.hasSelection == b.hasSelection && a.formulaStart == b.formulaStart &&
           a.atStart == b.atStart && a.beforeLength == b.beforeLength && a.textLength == b.textLength &&
           a.before == b.before;
}

}  // namespace prm::expander
