// The locked mode through the fake desktop: detection passes every key on and holds nothing, the worker
// confirms the abbreviation in the field before asking for the password, and after the unlock the body replaces
// the abbreviation only where it still stands.
#include <gtest/gtest.h>

#include "expander/fake_system.h"
#include "locked_sets.h"

namespace prm::expander::testing {
namespace {

constexpr WindowId kNotepad = 1;
constexpr WindowId kBrowser = 2;
constexpr uint32_t kBrowserProcess = 40;

class LockedFlow : public ::testing::Test {
protected:
    void SetUp() override {
        system.AddField(kNotepad, u"Edit");
        FakeField& browser = system.AddField(kBrowser, u"Chrome_RenderWidgetHostHWND", 0);
        browser.topLevelClass = u"Chrome_WidgetWin_1";
        browser.processId = kBrowserProcess;
        browser.probe = FieldProbe{.found = true, .editable = true, .hasTextPattern = true};
        browser.uiaText = true;
        system.Focus(kNotepad);
    }

    void Lock(const std::vector<Snippet>& file, RuleOptions options = {}) {
        file_ = file;
        system.monitor().OnRuleSet(LockedSetOf(file_, options));
    }

    // What the main thread does once the user unlocked: an AfterUnlock request on the unlocked list.
    Request AfterUnlock(const UnlockRequestInfo& info) {
        return AfterUnlockRequest(info, BuildRuleSet(file_, {}), RuleIndexOfEntry(file_, info.entry), system.now);
    }

    void KoreanMode() {
        system.imeWindow = true;
        system.ime = ImeAnswer{.status = CallStatus::kOk, .open = true, .conversion = 1};
    }

    std::vector<Snippet> file_;
    FakeSystem system;
};

TEST_F(LockedFlow, AHitPassesEveryKeyOnAndAsksForThePasswordOnceTheFieldShowsIt) {
    Lock({Snippet(u"", u"no abbreviation"), Snippet(u"qsig", u"Kind regards\nParomin")});
    system.Type(u"say qsig and on");
    EXPECT_EQ(system.Field(kNotepad).text, u"say qsig and on") << "nothing is swallowed or held while locked";
    EXPECT_FALSE(system.monitor().Holding());
    ASSERT_EQ(system.QueuedRequests(), 1u);
    EXPECT_EQ(system.Queue().front().kind, RequestKind::kLockedHit);

    // By the time the worker looks, the user typed on: the field no longer ends with the abbreviation.
    system.RunWorker();
    EXPECT_TRUE(system.unlockRequests.empty());

    FakeField& field = system.Field(kNotepad);
    field.text.clear();
    field.caret = 0;
    system.Type(u"say qsig");
    system.RunWorker();
    ASSERT_EQ(system.unlockRequests.size(), 1u);
    const UnlockRequestInfo info = system.unlockRequests.front();
    EXPECT_EQ(info.entry, 1) << "the entry's position in the file, empty record included";
    EXPECT_FALSE(info.hangul);
    EXPECT_TRUE(info.ignoreCase);
    EXPECT_FALSE(info.retype);
    EXPECT_EQ(info.focus, kNotepad);

    // Unlocked: the body replaces the abbreviation in one step.
    system.Queue().push_back(AfterUnlock(info));
    system.RunWorker();
    EXPECT_EQ(field.text, u"say Kind regards\r\nParomin");
    EXPECT_EQ(field.replaceCalls, 1);
    EXPECT_TRUE(system.notices.empty());
}

TEST_F(LockedFlow, AfterTheUnlockNothingIsErasedUnlessTheAbbreviationStillStandsThere) {
    Lock({Snippet(u"qsig", u"body")});
    system.Type(u"qsig");
    system.RunWorker();
    ASSERT_EQ(system.unlockRequests.size(), 1u);
    const Request request = AfterUnlock(system.unlockRequests.front());

    struct Row {
        const char* name;
        std::u16string text;
        bool stay;
        std::u16string expected;
    };
    const Row rows[] = {
        {"the text changed meanwhile", u"qsix", true, u"qsix"},
        {"the user went to another window", u"qsig", false, u"qsig"},
        {"unchanged", u"qsig", true, u"body"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        system.notices.clear();
        FakeField& field = system.Field(kNotepad);
        field.text = row.text;
        field.caret = row.text.size();
        system.Focus(row.stay ? kNotepad : kBrowser);
        system.Queue().push_back(request);
        system.RunWorker();
        EXPECT_EQ(field.text, row.expected);
        const bool replaced = row.expected == u"body";
        EXPECT_EQ(system.notices.size(), replaced ? 0u : 1u);
        if (!replaced && !system.notices.empty()) {
            EXPECT_EQ(system.notices.front(), ExpanderNotice::kUnlockedNotReplaced);
        }
    }
}

TEST_F(LockedFlow, KoreanInABrowserFieldAsksTheUserToTypeItAgain) {
    Lock({Snippet(u"감사", u"고맙습니다")});
    KoreanMode();
    system.focusedElementId = {42, 7};
    system.Focus(kBrowser);
    system.TypeUnicode(u"참 감사");
    EXPECT_EQ(system.Field(kBrowser).text, u"참 감사");
    system.RunWorker();
    ASSERT_EQ(system.unlockRequests.size(), 1u);
    const UnlockRequestInfo info = system.unlockRequests.front();
    EXPECT_TRUE(info.hangul);
    EXPECT_FALSE(info.ignoreCase);
    EXPECT_TRUE(info.retype);
    EXPECT_EQ(info.elementId, (std::vector<int32_t>{42, 7}));

    // Back in the same element after the dialog: the retype notice, and the typed text stays as it is.
    system.Queue().push_back(AfterUnlock(info));
    system.RunWorker();
    EXPECT_EQ(system.Field(kBrowser).text, u"참 감사");
    ASSERT_EQ(system.notices.size(), 1u);
    EXPECT_EQ(system.notices.front(), ExpanderNotice::kUnlockedRetype);
}

TEST_F(LockedFlow, PasswordFieldsAndElevatedTargetsNeverBringTheDialog) {
    Lock({Snippet(u"qsig", u"body")});
    system.Field(kNotepad).style |= kStylePassword;
    system.Type(u"qsig");
    system.RunWorker();
    EXPECT_TRUE(system.unlockRequests.empty());

    FakeField& elevated = system.AddField(3, u"Edit");
    elevated.processId = FakeSystem::kElevatedProcess;
    system.Focus(3);
    system.Type(u"qsig");
    EXPECT_EQ(system.QueuedRequests(), 0u);
    EXPECT_EQ(elevated.text, u"qsig");
}

TEST_F(LockedFlow, WithTextMatchABackspaceThatLeavesAnAbbreviationAsksForThePasswordWithoutHolding) {
    Lock({Snippet(u"qsig", u"body")}, {.textMatch = true, .ignoreCase = true});
    FakeField& field = system.Field(kNotepad);
    field.text = u"pasted qsigx";
    field.caret = field.text.size();
    system.Tap(kVkBack);
    EXPECT_FALSE(system.monitor().Holding());
    system.RunWorker();
    ASSERT_EQ(system.unlockRequests.size(), 1u);
    EXPECT_EQ(system.unlockRequests.front().entry, 0);
    EXPECT_EQ(field.text, u"pasted qsig") << "nothing is erased while locked";
    EXPECT_FALSE(system.monitor().Holding());
}

}  // namespace
}  // namespace prm::expander::testing
