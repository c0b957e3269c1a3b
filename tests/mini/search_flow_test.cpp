#include "mini/search_flow.h"

#include <gtest/gtest.h>

#include "mini/search_fakes.h"

namespace prm::mini {
namespace {

// Each reader answers a fixed result and text; the order of the calls is recorded.
class ScriptedReaders final : public SelectionReaders {
public:
    struct Answer {
        int result = -1;
        std::u16string text;
    };
    Answer control, console, focused, clipboard;
    bool console_ = false;
    std::vector<std::string> calls;
    std::vector<std::u16string> opened;

    int ReadFromControl(const SearchTarget&, std::u16string& text) override { return Give("control", control, text); }
    bool IsConsoleWindow(const SearchTarget&) override { return console_; }
    int ReadFromConsole(const SearchTarget&, std::u16string& text) override { return Give("console", console, text); }
    int ReadFromFocusedElement(const SearchTarget&, std::u16string& text) override {
        return Give("focused", focused, text);
    }
    int CopyViaClipboard(const SearchTarget&, std::u16string& text) override {
        return Give("clipboard", clipboard, text);
    }
    void OpenAddress(const std::u16string& address) override { opened.push_back(address); }

private:
    int Give(const char* name, const Answer& answer, std::u16string& text) {
        calls.emplace_back(name);
        text = answer.text;
        return answer.result;
    }
};

TEST(SearchFlow, MethodsInTurnAndWhatIsSearched) {
    struct Row {
        const char* name;
        std::function<void(ScriptedReaders&)> arrange;
        std::vector<std::string> calls;
        std::vector<std::u16string> opened;
    };
    const std::u16string prefix = u"https://h/search?q=";
    const Row rows[] = {
        {"control reads it",
         [](ScriptedReaders& r) {
             r.control = {1, u" a b "};
         },
         {"control"},
         {prefix + u"a%20b"}},
        {"password control: nothing",
         [](ScriptedReaders& r) {
             r.control = {0, u""};
         },
         {"control"},
         {}},
        {"focused element next",
         [](ScriptedReaders& r) {
             r.focused = {1, u"x"};
         },
         {"control", "focused"},
         {prefix + u"x"}},
        {"console window asks the console reader",
         [](ScriptedReaders& r) {
             r.console_ = true;
             r.console = {1, u"dir"};
         },
         {"control", "console"},
         {prefix + u"dir"}},
        {"console without accessibility falls to the clipboard (which refuses it)",
         [](ScriptedReaders& r) {
             r.console_ = true;
             r.clipboard = {0, u""};
         },
         {"control", "console", "clipboard"},
         {}},
        {"clipboard last",
         [](ScriptedReaders& r) {
             r.clipboard = {1, u"\u3000한\u3000"};
         },
         {"control", "focused", "clipboard"},
         {prefix + u"%ED%95%9C"}},
        {"only spaces: no search",
         [](ScriptedReaders& r) {
             r.control = {1, u"   "};
         },
         {"control"},
         {}},
        {"text with a 0 answer is not searched",
         [](ScriptedReaders& r) {
             r.focused = {0, u"x"};
         },
         {"control", "focused"},
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedReaders readers;
        row.arrange(readers);
        EXPECT_EQ(RunSearch(readers, testing::TestTarget(), u"h"), !row.opened.empty());
        EXPECT_EQ(readers.calls, row.calls);
        EXPECT_EQ(readers.opened, row.opened);
    }
}

}  // namespace
}  // namespace prm::mini
