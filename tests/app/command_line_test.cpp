#include "app/command_line.h"

#include <gtest/gtest.h>

#include "app/notices.h"

namespace prm::app {
namespace {

TEST(CommandLine, OptionsAndCommands) {
    struct Row {
        std::vector<std::u16string> arguments;
        bool tray;
        std::optional<OpenCommand> command;
    };
    const Row rows[] = {
        {{u"--TRAY"}, true, std::nullopt},
        {{u"/color", u"/help"}, false, OpenCommand::kColor},
        {{u"/tray", u"/palette"}, true, OpenCommand::kPalette},
        {{u"-Snippets"}, false, OpenCommand::kSnippets},
        {{u"settings", u"/unknown", u"---pick", u"/mini"}, false, OpenCommand::kMini},
        {{u"/", u"-", u"--"}, false, std::nullopt},
        {{}, false, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.arguments.size()));
        const StartOptions options = ParseArguments(row.arguments);
        EXPECT_EQ(options.trayStart, row.tray);
        EXPECT_EQ(options.command, row.command);
    }
    EXPECT_EQ(OpenCommandFromValue(9), OpenCommand::kPalette);
    EXPECT_EQ(OpenCommandFromValue(6), OpenCommand::kHelp);
}

TEST(CommandLine, StartupShortcutMatchesFolderIgnoringCaseAndTrailingSlash) {
    auto same = [](std::u16string_view a, std::u16string_view b) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i) {
            auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
            if (lower(a[i]) != lower(b[i]))
                return false;
        }
        return true;
    };
    const std::vector<std::u16string> folders = {u"C:\\Users\\kim\\Start Menu\\Programs\\Startup\\", u""};
    EXPECT_TRUE(IsStartupShortcut(u"c:\\users\\KIM\\start menu\\programs\\startup\\파로민.lnk", folders, same));
    EXPECT_TRUE(IsStartupShortcut(u"C:\\Users\\kim\\Start Menu\\Programs\\Startup/p.lnk", folders, same));
    EXPECT_FALSE(IsStartupShortcut(u"C:\\Users\\kim\\Desktop\\p.lnk", folders, same));
    EXPECT_FALSE(IsStartupShortcut(u"p.lnk", folders, same));
}

TEST(ExpanderNotices, KnownNumbersOnly) {
    EXPECT_EQ(FindExpanderNotice(0), nullptr);
    EXPECT_EQ(FindExpanderNotice(7), nullptr);
    ASSERT_NE(FindExpanderNotice(1), nullptr);
    EXPECT_EQ(FindExpanderNotice(1)->kind, NoticeKind::kWarning);
    EXPECT_EQ(FindExpanderNotice(6)->text, u"잠금이 해제됐습니다. 약어를 다시 입력해 주세요.");
    EXPECT_EQ(FindExpanderNotice(3)->kind, NoticeKind::kInfo);
    EXPECT_EQ(HotkeyFailureNotice(u"Ctrl+Alt+D"),
              u"단축키를 등록하지 못했습니다.\nCtrl+Alt+D\n설정 또는 미니 기능 모음에서 다른 키로 바꿀 수 있습니다.");
}

}  // namespace
}  // namespace prm::app
