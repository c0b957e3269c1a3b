#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "expander/locked_match.h"
#include "security/check_values.h"

namespace prm::expander::testing {

// The check block the password mode writes for `list`, rewritten in an older level's layout when asked (level 1:
// key length and digest; level 2: also the mode flags), as files of earlier versions carry it.
inline std::vector<uint8_t> CheckBlockOf(std::span<const Snippet> list, uint8_t level = 3) {
    std::vector<uint8_t> block;
    if (!security::BuildCheckBlock(list, block) || level == 3) {
        return block;
    }
    constexpr size_t kHeader = 20;
    constexpr size_t kFull = 36;
    const size_t keep = level == 1 ? 18 : 19;
    std::vector<uint8_t> older(block.begin(), block.begin() + kHeader);
    const uint32_t count = static_cast<uint32_t>(list.size());
    const uint32_t word = count | (level == 2 ? security::kCheckFlagModes : 0u);
    for (int i = 0; i < 4; ++i) {
        older[16 + i] = static_cast<uint8_t>(word >> (8 * i));
    }
    for (size_t e = 0; e < count; ++e) {
        const auto from = block.begin() + static_cast<std::ptrdiff_t>(kHeader + e * kFull);
        older.insert(older.end(), from, from + static_cast<std::ptrdiff_t>(keep));
    }
    return older;
}

inline std::shared_ptr<const RuleSet> LockedSetOf(std::span<const Snippet> list,
                                                  RuleOptions options = {},
                                                  uint8_t level = 3) {
    security::CheckValues values;
    if (!security::ParseCheckBlock(CheckBlockOf(list, level), values)) {
        return nullptr;
    }
    return BuildLockedRuleSetFrom(values, options);
}

}  // namespace prm::expander::testing
