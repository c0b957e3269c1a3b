#include "app/autostart.h"

#include "base/text_units.h"

namespace prm::app {

namespace {

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

}  // namespace

std::optional<std::vector<std::u16string>> SplitCommandLine(std::u16string_view line) {
    std::vector<std::u16string> args;
    size_t i = 0;
    const size_t n = line.size();
    while (i < n && IsBlank(line[i])) {
        ++i;
    }
    if (i == n) {
        return std::nullopt;
    }
    // The program name: quotes only delimit it, backslashes are plain characters.
    std::u16string name;
    if (line[i] == u'"') {
        ++i;
        while (i < n && line[i] != u'"') {
            name += line[i++];
        }
        if (i < n) {
            ++i;
        }
    } else {
        while (i < n && !IsBlank(line[i])) {
            name += line[i++];
        }
    }
    args.push_back(std::move(name));
    while (true) {
        while (i < n && IsBlank(line[i])) {
            ++i;
        }
        if (i == n) {
            break;
        }
        std::u16string arg;
        bool quoted = false;
        while (i < n && (quoted || !IsBlank(line[i]))) {
            if (line[i] == u'\\') {
                size_t slashes = 0;
                while (i < n && line[i] == u'\\') {
                    ++slashes;
                    ++i;
                }
                if (i < n && line[i] == u'"') {
                    arg.append(slashes / 2, u'\\');
                    if (slashes % 2 == 1) {
                        arg += u'"';
                        ++i;
                    }
                } else {
                    arg.append(slashes, u'\\');
                }
                continue;
            }
            if (line[i] == u'"') {
                if (quoted && i + 1 < n && line[i + 1] == u'"') {
                    arg += u'"';  // a doubled quote inside quotes stands for one
                    i += 2;
                    continue;
                }
                quoted = !quoted;
                ++i;
                continue;
            }
            arg += line[i++];
        }
        args.push_back(std::move(arg));
    }
    return args;
}

std::u16string AutostartRunValue(const std::u16string& exePath) {
    return u"\"" + exePath + u"\" /tray";
}

bool ApprovalSwitchedOff(const std::optional<std::vector<uint8_t>>& approval) {
    return approval && !approval->empty() && ((*approval)[0] & 1) != 0;
}

bool PathEqualsAsciiFolded(std::u16string_view a, std::u16string_view b) {
    return base::AsciiLower(a) == base::AsciiLower(b);
}

bool AutostartDecision(const std::optional<std::u16string>& runValue,
                       const std::u16string& exePath,
                       const std::optional<std::vector<uint8_t>>& approval,
                       const PathEquals& equals) {
    if (!runValue) {
        return false;
    }
    const auto args = SplitCommandLine(*runValue);
    if (!args || !equals((*args)[0], exePath)) {
        return false;
    }
    bool tray = false;
    for (size_t i = 1; i < args->size(); ++i) {
        tray = tray || base::AsciiLower((*args)[i]) == u"/tray";
    }
    return tray && !ApprovalSwitchedOff(approval);
}

bool IsAutostartEnabled(AutostartRegistry& registry, const std::u16string& exePath, const PathEquals& equals) {
    const auto runValue = registry.ReadRunValue();
    if (!runValue) {
        return false;
    }
    return AutostartDecision(runValue, exePath, registry.ReadApproval(), equals);
}

bool SetAutostart(AutostartRegistry& registry, const std::u16string& exePath, bool on) {
    if (on) {
        if (!registry.WriteRunValue(AutostartRunValue(exePath))) {
            return false;
        }
        // Turning the option on also lifts an "off" the Task Manager left.
        return registry.DeleteApproval() != DeleteResult::kFailed;
    }
    const bool removed = registry.DeleteRunValue() != DeleteResult::kFailed;
    (void)registry.DeleteApproval();
    return removed;
}

}  // namespace prm::app
