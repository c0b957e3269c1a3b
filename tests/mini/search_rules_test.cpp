#include "mini/search_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace prm::mini {
namespace {

TEST(SearchRules, TerminalWindowClasses) {
    struct Row {
        std::u16string name;
        bool terminal;
    };
    const Row rows[] = {
        {u"ConsoleWindowClass", true},
        {u"consolewindowclass", true},
        {u"CASCADIA_HOSTING_WINDOW_CLASS", true},
        {u"PseudoConsoleWindow", true},
        {u"mintty", true},
        {u"PuTTY", true},
        {u"PuTTYConfigBox", true},  // by the prefix
        {u"kitty", true},
        {u"KiTTY-session", true},
        {u"VirtualConsoleClass", true},
        {u"WineConsoleClass", false},
        {u"ConsoleWindowClass2", false},
        {u"minttyX", false},
        {u"Notepad", false},
        {u"", false},
        // Only the 128 units a class name is read into take part.
        {u"PuTTY" + std::u16string(200, u'x'), true},
        {std::u16string(128, u'x') + u"PuTTY", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name.begin(), row.name.end()));
        EXPECT_EQ(IsTerminalWindowClass(row.name), row.terminal);
    }
}

TEST(SearchRules, TerminalPrograms) {
    struct Row {
        std::u16string_view path;
        bool terminal;
    };
    const Row rows[] = {
        {u"C:\\Program Files\\Git\\usr\\bin\\mintty.exe", true},
        {u"C:\\tools\\PUTTY.EXE", true},
        {u"C:\\tools\\kitty_portable.exe", true},
        {u"D:\\MobaXterm_Personal_23.exe", true},
        {u"C:\\ConEmu\\ConEmu64.exe", true},
        {u"alacritty.exe", true},
        {u"C:\\x\\wezterm-gui.exe", true},
        {u"C:\\WindowsApps\\WindowsTerminal.exe", true},
        {u"C:\\WindowsApps\\OpenConsole.exe", true},
        {u"C:\\x\\Xshell.exe", true},
        {u"C:\\x\\SecureCRT.exe", true},
        {u"C:\\teraterm\\ttermpro.exe", true},
        {u"C:\\x\\Tabby.exe", true},
        {u"C:\\x\\Hyper.exe", true},
        {u"C:\\x\\warp.exe", true},
        {u"C:\\x\\rio.exe", true},
        {u"C:\\x\\rio-helper.exe", false},  // exact names only
        {u"C:\\x\\hyperterminal.exe", false},
        {u"C:\\mintty\\notepad.exe", false},  // the folder does not count
        {u"C:\\Windows\\notepad.exe", false},
        {u"C:\\x\\", false},
        {u"", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.path.begin(), row.path.end()));
        EXPECT_EQ(IsTerminalProcess(row.path), row.terminal);
    }
}

TEST(SearchRules, TrimmingUsesWhiteSpaceTable) {
    EXPECT_EQ(TrimSelection(u" \t\r\n a b \u3000\u00A0"), u"a b");
    EXPECT_EQ(TrimSelection(u"\u2028\u205Fx\u200A"), u"x");
    EXPECT_EQ(TrimSelection(u"   \u3000 "), u"");
    // Not White_Space: a zero-width space and the byte-order mark stay.
    EXPECT_EQ(TrimSelection(u"\u200Bx\uFEFF"), u"\u200Bx\uFEFF");
}

TEST(SearchRules, AddressEncoding) {
    struct Row {
        const char* name;
        std::u16string text;
        std::u16string query;
    };
    const Row rows[] = {
        {"one space", u"a b", u"a%20b"},
        {"unreserved kept", u"AZaz09-._~", u"AZaz09-._~"},
        {"reserved encoded", u"a+b&c=d/e?f#g%", u"a%2Bb%26c%3Dd%2Fe%3Ff%23g%25"},
        {"Korean as UTF-8", u"한글", u"%ED%95%9C%EA%B8%80"},
        {"two-byte", u"é", u"%C3%A9"},
        {"surrogate pair", u"\U0001F600", u"%F0%9F%98%80"},
        {"lone high surrogate", u"a\xD83D", u"a%EF%BF%BD"},
        {"lone low surrogate", u"\xDE00z", u"%EF%BF%BDz"},
        {"line break", u"a\r\nb", u"a%0D%0Ab"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(BuildSearchAddress(u"www.example.com", row.text), u"https://www.example.com/search?q=" + row.query);
    }
}

TEST(SearchRules, AddressTakesAtMost2000UnitsWithoutSplittingAPair) {
    const std::u16string prefix = u"https://h/search?q=";
    EXPECT_EQ(BuildSearchAddress(u"h", std::u16string(2500, u'x')), prefix + std::u16string(2000, u'x'));
    // A pair across the limit: the cut falls one unit earlier.
    const std::u16string straddling = std::u16string(1999, u'x') + u"\U0001F600" + u"y";
    EXPECT_EQ(BuildSearchAddress(u"h", straddling), prefix + std::u16string(1999, u'x'));
    const std::u16string fitting = std::u16string(1998, u'x') + u"\U0001F600" + u"y";
    EXPECT_EQ(BuildSearchAddress(u"h", fitting), prefix + std::u16string(1998, u'x') + u"%F0%9F%98%80");
}

TEST(SearchRules, DefaultHostIsTheEngineTheFunctionNames) {
    EXPECT_EQ(SearchHost(), u"www.google.com");
}

TEST(SearchRules, FinalNoticesByRestoreResultAndFlags) {
    using R = RestoreResult;
    struct Row {
        const char* name;
        CopyOutcome outcome;
        std::vector<std::u16string_view> notices;
    };
    const Row rows[] = {
        {"restored, text read", {R::kRestored, true, false, false, true}, {}},
        {"restored, nothing selected", {R::kRestored, false, false, false, true}, {}},
        {"restored, read failed", {R::kRestored, false, false, true, true}, {kNoticeReadFailed}},
        {"restored, changed again without text", {R::kRestored, false, true, false, true}, {kNoticeReadFailed}},
        {"restored, target changed", {R::kRestored, false, false, false, false}, {kNoticeTargetChanged}},
        {"changed before restore, searched",
         {R::kChangedMeanwhile, true, false, false, true},
         {kNoticeSearchedNotRestored}},
        {"changed before restore, changed again",
         {R::kChangedMeanwhile, false, true, false, true},
         {kNoticeChangedAgain}},
        {"changed before restore, target changed",
         {R::kChangedMeanwhile, false, false, false, false},
         {kNoticeChangedAgain}},
        {"no memory", {R::kNoMemory, true, false, false, true}, {kNoticeRestoreMemory}},
        {"open failed", {R::kOpenFailed, true, false, false, true}, {kNoticeRestoreFailed}},
        {"empty failed", {R::kEmptyFailed, true, false, false, true}, {kNoticeRestoreFailed}},
        {"partial", {R::kPartial, true, false, false, true}, {kNoticeRestorePartial}},
        {"partial, target changed", {R::kPartial, false, false, false, false}, {kNoticeRestorePartial}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FinalNotices(row.outcome), row.notices);
    }
}

}  // namespace
}  // namespace prm::mini
