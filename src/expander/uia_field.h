#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "expander/engine_platform.h"

namespace prm::expander {

// What UI Automation said about the focused element, before it is judged.
struct UiaFieldFacts {
    bool isPassword = false;
    int32_t controlType = 0;
    std::u16string ariaProperties;
    bool textPatternAvailable = false;
    bool valuePatternAvailable = false;
    bool valueIsReadOnly = false;
    std::optional<bool> enabled;  // a missing or non-boolean answer counts as enabled
};

inline constexpr int32_t kControlTypeEdit = 50004;
inline constexpr int32_t kControlTypeDocument = 50030;

// Judges a focused element of the target process: whether it is multiline, editable and readable.
[[nodiscard]] FieldProbe DescribeFocusedField(const UiaFieldFacts& facts);

}  // namespace prm::expander
