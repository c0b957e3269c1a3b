#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/secure_wipe.h"
#include "expander/input_events.h"

namespace prm::expander {

// One reading of the Excel cell being edited (through UI Automation on Windows; a fake in tests).
struct ExcelEditState {
    bool ok = false;  // read, the text before the caret fits in the text, and editor and formula bar agree
    bool hasSelection = false;
    bool formulaStart = false;  // the text begins with "=", "+", "-" or "@"
    bool atStart = false;       // ... with "@"
    std::u16string before;      // up to the asked number of characters in front of the caret
    char16_t after = 0;         // the character behind the caret (without a selection, when text follows)
    size_t beforeLength = 0;
    size_t textLength = 0;
    bool mismatch = false;
    WindowId focus = 0;
    // Identity of the edited cell, read only on request (detail 1: cellId; 2: all three).
    std::u16string gridName;
    std::u16string sheetName;
    std::u16string cellId;

    ExcelEditState() = default;
    ExcelEditState(const ExcelEditState&) = default;
    ExcelEditState& operator=(const ExcelEditState&) = default;
    ExcelEditState(ExcelEditState&&) noexcept = default;
    ExcelEditState& operator=(ExcelEditState&&) noexcept = default;
    ~ExcelEditState() { base::WipeString(before); }
};

// A focused window of one of these classes means a cell is being edited.
[[nodiscard]] bool IsExcelCellEditor(std::u16string_view className);

enum class ExcelVerdict : uint8_t { kAccept, kRetry, kRefuse };

// Whether a reading lets the erase text go: a formula cell ("=", "+", "-") never; a cell starting with "@" only
// when it holds exactly the erase text (which starts with "@"), caret at the end, nothing selected; any other cell
// when nothing is selected and the text before the caret ends with the erase text.
[[nodiscard]] ExcelVerdict JudgeExcelText(const ExcelEditState& state, std::u16string_view erase, bool ignoreCase);

// The readings agree on what the keystrokes would erase: selection, formula rule and the text around the caret.
[[nodiscard]] bool SameExcelText(const ExcelEditState& a, const ExcelEditState& b);

}  // namespace prm::expander
