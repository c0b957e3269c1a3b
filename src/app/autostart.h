#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace prm::app {

// The one name under which the program appears in both per-user start-up keys.
inline constexpr char16_t kAutostartValueName[] = u"Paromin";

// Splits a command line the way the system's argument splitter does: the program name ends at the next quote
// when it starts with one, else at white space; later arguments follow the backslash and quote rules. Nothing
// (no value) for a line that holds no argument.
[[nodiscard]] std::optional<std::vector<std::u16string>> SplitCommandLine(std::u16string_view line);

// The Run value that starts this copy in the notification area.
[[nodiscard]] std::u16string AutostartRunValue(const std::u16string& exePath);

// The Task Manager's switch: off when the approval bytes exist and the first byte's lowest bit is set.
[[nodiscard]] bool ApprovalSwitchedOff(const std::optional<std::vector<uint8_t>>& approval);

// Equality of two paths as the file system sees them (case-insensitive).
using PathEquals = std::function<bool(std::u16string_view, std::u16string_view)>;
// ASCII letters folded; enough off Windows, where tests run.
[[nodiscard]] bool PathEqualsAsciiFolded(std::u16string_view a, std::u16string_view b);

// Whether the Run value starts this copy with "/tray" and the Task Manager has not switched it off.
[[nodiscard]] bool AutostartDecision(const std::optional<std::u16string>& runValue,
                                     const std::u16string& exePath,
                                     const std::optional<std::vector<uint8_t>>& approval,
                                     const PathEquals& equals = PathEqualsAsciiFolded);

enum class DeleteResult { kDeleted, kMissing, kFailed };

// The registry as start-up sees it: the Run value and the approval value of the per-user keys.
class AutostartRegistry {
public:
    virtual ~AutostartRegistry() = default;
    [[nodiscard]] virtual std::optional<std::u16string> ReadRunValue() = 0;
    [[nodiscard]] virtual std::optional<std::vector<uint8_t>> ReadApproval() = 0;
    [[nodiscard]] virtual bool WriteRunValue(const std::u16string& text) = 0;
    [[nodiscard]] virtual DeleteResult DeleteRunValue() = 0;
    [[nodiscard]] virtual DeleteResult DeleteApproval() = 0;
};

[[nodiscard]] bool IsAutostartEnabled(AutostartRegistry& registry,
                                      const std::u16string& exePath,
                                      const PathEquals& equals = PathEqualsAsciiFolded);
// True when the requested state was written; callers read the state back to show what is in force.
[[nodiscard]] bool SetAutostart(AutostartRegistry& registry, const std::u16string& exePath, bool on);

}  // namespace prm::app
