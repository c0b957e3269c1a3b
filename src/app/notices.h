#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace prm::app {

enum class NoticeKind { kInfo = 0, kWarning = 1 };

struct ExpanderNotice {
    NoticeKind kind;
    std::u16string_view text;
};

// The expander's numbered notices (WM_APP_EXPANDER_NOTICE wParam); null for numbers that mean nothing.
const ExpanderNotice* FindExpanderNotice(uintptr_t number);

// The start-up notice when some global hotkeys could not be registered.
std::u16string HotkeyFailureNotice(std::u16string_view failureList);

}  // namespace prm::app
