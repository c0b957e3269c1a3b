#include "app/command_line.h"

#include <array>

namespace prm::app {

namespace {

char16_t AsciiLowerUnit(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
}

bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiLowerUnit(a[i]) != AsciiLowerUnit(b[i])) {
            return false;
        }
    }
    return true;
}

std::u16string_view TrimTrailingSeparators(std::u16string_view path) {
    while (!path.empty() && (path.back() == u'\\' || path.back() == u'/')) {
        path.remove_suffix(1);
    }
    return path;
}

constexpr std::array<std::u16string_view, 7> kCommandWords = {u"palette", u"color", u"snippets", u"settings",
                                                              u"pick",    u"mini",  u"help"};

}  // namespace

OpenCommand OpenCommandFromValue(uintptr_t value) {
    return value <= 6 ? static_cast<OpenCommand>(value) : OpenCommand::kPalette;
}

StartOptions ParseArguments(const std::vector<std::u16string>& arguments) {
    StartOptions options;
    for (const std::u16string& argument : arguments) {
        std::u16string_view name(argument);
        if (name.empty() || (name[0] != u'/' && name[0] != u'-')) {
            continue;
        }
        name.remove_prefix(1);
        if (!name.empty() && name[0] == u'-') {
            name.remove_prefix(1);
        }
        if (EqualsIgnoringAsciiCase(name, u"tray")) {
            options.trayStart = true;
            continue;
        }
        for (size_t i = 0; i < kCommandWords.size(); ++i) {
            if (!options.command && EqualsIgnoringAsciiCase(name, kCommandWords[i])) {
                options.command = static_cast<OpenCommand>(i);
            }
        }
    }
    return options;
}

bool IsStartupShortcut(std::u16string_view linkPath,
                       const std::vector<std::u16string>& startupFolders,
                       const std::function<bool(std::u16string_view, std::u16string_view)>& sameFolder) {
    const size_t slash = linkPath.find_last_of(u"\\/");
    if (slash == std::u16string_view::npos) {
        return false;
    }
    const std::u16string_view folder = TrimTrailingSeparators(linkPath.substr(0, slash));
    for (const std::u16string& startup : startupFolders) {
        const std::u16string_view candidate = TrimTrailingSeparators(startup);
        if (!candidate.empty() && sameFolder(folder, candidate)) {
            return true;
        }
    }
    return false;
}

}  // namespace prm::app
