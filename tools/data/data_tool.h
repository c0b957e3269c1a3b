#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "security/crypto.h"
#include "security/secure_buffer.h"
#include "storage/file_system.h"

// paromin-data: inspect, export, import and re-protect a data folder from the command line, on the same code as
// the program. Run it while the program is not running: the program keeps its unlocked key and its snippets in
// memory and would not see the tool's changes (the Windows build refuses to write while it runs).
namespace prm::tools {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // refused or failed; the message is on standard error
inline constexpr int kExitUsage = 2;

// Standard input and output as the tool sees them; tests pass a scripted one.
class ToolConsole {
public:
    virtual ~ToolConsole() = default;
    // Standard output, UTF-8.
    virtual void Out(std::string_view utf8) = 0;
    // One line of standard error (the line break is added).
    virtual void Err(std::u16string_view line) = 0;
    // One line of standard input without its line break; false at the end of input. The prompt is shown only to
    // a person at a terminal, and nothing typed is echoed.
    [[nodiscard]] virtual bool ReadSecretLine(std::u16string_view prompt, security::SecureString& line) = 0;
    // A person types the input (so a new password is asked twice).
    [[nodiscard]] virtual bool Interactive() const = 0;
};

struct DataToolOptions {
    // Tests only: the program's own derivation count is the only one the command line uses.
    uint32_t passwordIterations = security::kProductionIterations;
    // Whether Paromin runs on this machine; the commands that write refuse while it does, since the program saves
    // with the protection it read at start. Empty where the tool cannot tell (the native build).
    std::function<bool()> programRunning;
};

// `args` are the arguments after the program name. Passwords come only from the console, never from arguments.
[[nodiscard]] int RunDataTool(std::span<const std::u16string> args,
                              storage::FileSystem& fs,
                              ToolConsole& console,
                              const DataToolOptions& options = {});

}  // namespace prm::tools
