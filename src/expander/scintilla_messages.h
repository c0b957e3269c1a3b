#pragma once

#include <cstdint>

namespace prm::expander {

// The Scintilla editor messages the engine sends (the editor's public message numbers).
inline constexpr uint32_t kSciGetCharAt = 2007;
inline constexpr uint32_t kSciGetCurrentPos = 2008;
inline constexpr uint32_t kSciGetAnchor = 2009;
inline constexpr uint32_t kSciGetEolMode = 2030;
inline constexpr uint32_t kSciBeginUndoAction = 2078;
inline constexpr uint32_t kSciEndUndoAction = 2079;
inline constexpr uint32_t kSciAutoCCancel = 2101;
inline constexpr uint32_t kSciGetCodePage = 2137;
inline constexpr uint32_t kSciGetReadOnly = 2140;
inline constexpr uint32_t kSciGetSelectionStart = 2143;
inline constexpr uint32_t kSciGetSelectionEnd = 2145;
inline constexpr uint32_t kSciSetSel = 2160;
inline constexpr uint32_t kSciScrollCaret = 2169;
inline constexpr uint32_t kSciReplaceSel = 2170;
inline constexpr uint32_t kSciCallTipCancel = 2201;

}  // namespace prm::expander
