// The text-match mode: abbreviations judged from the text before the caret instead of the typing history. The
// matcher over read texts, and the worker's two request kinds through the fake desktop, with every typed key
// arriving once and in order.
#include "expander/text_match.h"

#include <gtest/gtest.h>

#include "expander/fake_system.h"

namespace prm::expander::testing {
namespace {

constexpr WindowId kNotepad = 1;

TEST(FindFormAtEnd, TheLongestUnheldFormOfMoreThanOneUnitWins) {
    const std::vector<Snippet> list = {Snippet(u"bc", u"1"),   Snippet(u"abc", u"2"), Snippet(u"나", u"3"),
                                       Snippet(u"감사", u"4"), Snippet(u"dup", u"5"), Snippet(u"dup", u"6")};
    const auto set = BuildRuleSet(list, {.textMatch = true, .ignoreCase = true});
    struct Row {
        const char* name;
        std::u16string_view text;
        int64_t index;
        std::u16string_view tail;
    };
    const Row rows[] = {
        {"longest first", u"xabc", 1, u"abc"},
        {"shorter when the longer is not there", u"xbc", 0, u"bc"},
        {"English forms under ignore-case keep the field's case", u"xABC", 1, u"ABC"},
        {"a Korean form", u"참 감사", 3, u"감사"},
        {"a one-unit Korean form is never found", u"나", -1, u""},
        {"a form held by a conflict is never found", u"dup", -1, u""},
        {"nothing", u"xyz", -1, u""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const FormAtEnd found = FindFormAtEnd(*set, row.text);
        EXPECT_EQ(found.index, row.index);
        EXPECT_EQ(found.tail, row.tail);
    }
}

class TextMatchFlow : public ::testing::Test {
protected:
    void SetUp() override {
        system.AddField(kNotepad, u"Edit");
        system.Focus(kNotepad);
        Install(true);
    }
    void Install(bool textMatch) {
        system.InstallSnippets({Snippet(u"abc", u"x\ny"), Snippet(u"sig", u"Kind regards")},
                               {.textMatch = textMatch, .ignoreCase = true});
    }
    FakeField& Field() { return system.Field(kNotepad); }
    void Show(std::u16string text) {
        Field().text = std::move(text);
        Field().caret = Field().text.size();
    }

    FakeSystem system;
};

TEST_F(TextMatchFlow, TheLastKeyOfAnAbbreviationTypedAfterAClickIsJudgedFromTheField) {
    system.Type(u"ab");
    system.Click();  // the history is gone, the text stays
    system.Type(u"c");
    EXPECT_EQ(Field().text, u"ab") << "the c waits for the worker";
    EXPECT_TRUE(system.monitor().Holding());
    system.Type(u"d");
    system.RunWorker();
    EXPECT_EQ(Field().text, u"x\r\nyd") << "the key typed meanwhile follows the body";
    EXPECT_FALSE(system.monitor().Holding());

    // The same without text-match: the click cleared the history and nothing is replaced.
    Install(false);
    Show(u"");
    system.Type(u"ab");
    system.Click();
    system.Type(u"c");
    system.RunWorker();
    EXPECT_EQ(Field().text, u"abc");
}

TEST_F(TextMatchFlow, AKeyThatDoesNotEndAnAbbreviationInTheFieldGoesOnUnchanged) {
    Show(u"zz");
    system.Type(u"c");  // c ends abc, which the short history cannot decide
    EXPECT_TRUE(system.monitor().Holding());
    system.Type(u"de");
    system.RunWorker();
    EXPECT_EQ(Field().text, u"zzcde");
    EXPECT_FALSE(system.monitor().Holding());
}

TEST_F(TextMatchFlow, ABackspaceThatLeavesAnAbbreviationBeforeTheCaretReplacesIt) {
    Show(u"pasted abcx");
    system.Tap(kVkBack);
    ASSERT_EQ(Field().text, u"pasted abc");
    system.RunWorker();
    EXPECT_EQ(Field().text, u"pasted x\r\ny");
    EXPECT_FALSE(system.monitor().Holding());
}

TEST_F(TextMatchFlow, TheCheckAfterABackspaceGivesWayToTheUser) {
    struct Row {
        const char* name;
        bool typeBeforeCheck;
        bool typeDuringHandshake;
        bool monitorAnswers;
    };
    const Row rows[] = {
        {"a key typed before the check", true, false, true},
        {"a key typed while the worker asks to hold", false, true, true},
        {"the monitor does not answer", false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Show(u"abcx");
        system.Tap(kVkBack);
        system.answerHoldRequests = row.monitorAnswers;
        system.onHoldRequest = [&] {
            if (row.typeDuringHandshake) {
                system.shared().inputCounter.fetch_add(1);  // a key the hook has seen, still on its way
            }
        };
        if (row.typeBeforeCheck) {
            system.Type(u"z");
        }
        system.RunWorker();
        EXPECT_EQ(Field().text, row.typeBeforeCheck ? u"abcz" : u"abc") << "nothing replaced";
        EXPECT_FALSE(system.monitor().Holding());
        system.onHoldRequest = nullptr;
        system.answerHoldRequests = true;
    }
}

TEST_F(TextMatchFlow, ABodyWithLineBreaksIsNotForcedIntoASingleLineField) {
    Field().style = 0;
    Show(u"zab");
    system.Type(u"c");
    system.RunWorker();
    EXPECT_EQ(Field().text, u"zabc");
    EXPECT_FALSE(system.monitor().Holding());
}

TEST_F(TextMatchFlow, InKoreanModeTheSyllableBehindTheCaretMakesTheSecondCandidate) {
    system.InstallSnippets({Snippet(u"감사", u"고맙습니다")}, {.textMatch = true, .ignoreCase = true});
    for (const bool korean : {false, true}) {
        SCOPED_TRACE(korean ? "Korean mode" : "English mode");
        system.imeWindow = korean;
        system.ime = ImeAnswer{.status = CallStatus::kOk, .open = true, .conversion = 1};
        // The input method composes 사 behind the caret; the x before it is deleted.
        Field().text = u"참 감x사";
        Field().caret = 4;
        int holdsAsked = 0;
        system.onHoldRequest = [&] { ++holdsAsked; };
        system.Tap(kVkBack);
        ASSERT_EQ(Field().text, u"참 감사");
        system.RunWorker();
        EXPECT_EQ(holdsAsked, korean ? 1 : 0) << "only Korean mode reads 감 + 사 as 감사";
        // This field does not commit the syllable on a Space the way an input method does, so the abbreviation
        // is never seen whole before the caret: the committing Space is taken back and nothing is erased.
        EXPECT_EQ(Field().text, u"참 감사");
        EXPECT_FALSE(system.monitor().Holding());
        system.onHoldRequest = nullptr;
    }
}

TEST_F(TextMatchFlow, ABrowserFieldIsTypedIntoOnlyWhenUiAutomationStillSeesTheAbbreviation) {
    constexpr WindowId kBrowser = 5;
    FakeField& browser = system.AddField(kBrowser, u"Chrome_RenderWidgetHostHWND", 0);
    browser.topLevelClass = u"Chrome_WidgetWin_1";
    browser.probe = FieldProbe{.found = true, .multiline = true, .editable = true, .hasTextPattern = true};
    browser.uiaText = true;
    system.Focus(kBrowser);
    for (const bool changes : {false, true}) {
        SCOPED_TRACE(changes ? "the text changes after the first reading" : "the text stays");
        browser.text = u"ab";
        browser.caret = 2;
        system.Type(u"ab");
        system.Click();
        system.onUiaRead = [&] {
            if (changes) {
                browser.text = u"xb";  // a script of the page rewrote the field right after the worker read it
            }
        };
        browser.text = u"ab";
        browser.caret = 2;
        system.Type(u"c");
        system.RunWorker();
        system.onUiaRead = nullptr;
        EXPECT_EQ(browser.text, changes ? u"xbc" : u"x\r\ny") << "nothing erased that was not seen";
        EXPECT_FALSE(system.monitor().Holding());
        browser.text.clear();
        browser.caret = 0;
        system.Click();
    }
}

}  // namespace
}  // namespace prm::expander::testing
