// The replacement engine's decisions: input lists, the ReqState protocol, strategies per window class, the
// readers' timing rules and the Korean commit, through the fake desktop.
#include <gtest/gtest.h>

#include <new>

#include "expander/fake_system.h"

namespace prm::expander::testing {
namespace {

constexpr uint64_t kKeyTag = 0x1111;
constexpr uint64_t kEndTag = 0x2222;

InputEvent Vk(uint32_t vk, bool up, bool extended = false, uint64_t tag = kKeyTag) {
    return VirtualKeyInput(vk, vk == kVkBack || vk == kVkReturn ? vk + 0x100 : 0, up, extended, tag);
}
InputEvent Ch(char16_t unit, bool up) {
    return UnicodeInput(unit, up, kKeyTag);
}

TEST(BuildKeysReplaceInputs, ReleasesHeldModifiersAroundTheBodyAndEndsWithTheMarker) {
    struct Row {
        const char* name;
        HeldModifiers modifiers;
        size_t erase;
        std::u16string body;
        bool shiftEnter;
        std::vector<InputEvent> expected;
    };
    HeldModifiers none;
    HeldModifiers ctrl;
    ctrl.down[2] = true;  // VK_LCONTROL
    HeldModifiers winAndRightAlt;
    winAndRightAlt.down[5] = true;  // VK_RMENU
    winAndRightAlt.down[6] = true;  // VK_LWIN
    const Row rows[] = {
        {"plain",
         none,
         1,
         u"hi",
         false,
         {Vk(kVkBack, false), Vk(kVkBack, true), Ch(u'h', false), Ch(u'h', true), Ch(u'i', false), Ch(u'i', true),
          Vk(kVkMarker, true, false, kEndTag)}},
        {"CR LF is one Enter, wrapped in Shift for a browser",
         none,
         0,
         u"a\r\nb",
         true,
         {Ch(u'a', false), Ch(u'a', true), Vk(kVkLShift, false), Vk(kVkReturn, false), Vk(kVkReturn, true),
          Vk(kVkLShift, true), Ch(u'b', false), Ch(u'b', true), Vk(kVkMarker, true, false, kEndTag)}},
        {"Ctrl held: released first, restored last",
         ctrl,
         0,
         u"x",
         false,
         {Vk(kVkLControl, true), Ch(u'x', false), Ch(u'x', true), Vk(kVkLControl, false),
          Vk(kVkMarker, true, false, kEndTag)}},
        {"Windows and right Alt held: a marker tap first so no menu opens",
         winAndRightAlt,
         0,
         u"x",
         false,
         {Vk(kVkMarker, false), Vk(kVkMarker, true), Vk(kVkRMenu, true, true), Vk(kVkLWin, true, true), Ch(u'x', false),
          Ch(u'x', true), Vk(kVkRMenu, false, true), Vk(kVkLWin, false, true), Vk(kVkMarker, true, false, kEndTag)}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        InputList list;
        BuildKeysReplaceInputs(row.modifiers, row.erase, row.body, row.shiftEnter, false, kVkBack + 0x100,
                               kVkReturn + 0x100, kKeyTag, kEndTag, list);
        EXPECT_EQ(list.events, row.expected);
    }
}

TEST(ConvertLineBreaks, EachKindOfBreakCountsOnce) {
    EXPECT_EQ(ConvertLineBreaks(u"a\nb\r\nc\rd\n\ne", u"\r\n"), u"a\r\nb\r\nc\r\nd\r\n\r\ne");
    EXPECT_EQ(ConvertLineBreaks(u"a\r\nb", u"\r"), u"a\rb");
}

class EngineTest : public ::testing::Test {
protected:
    static constexpr WindowId kField = 1;

    void SetUp() override {
        system.AddField(kField, u"Edit");
        system.Focus(kField);
        system.InstallSnippets(
            {Snippet(u"abc", u"x\ny"), Snippet(u"sig", u"Kind regards"), Snippet(u"감사", u"고맙습니다")});
    }

    Request TakeRequest() {
        EXPECT_FALSE(system.Queue().empty());
        if (system.Queue().empty()) {
            return {};
        }
        Request request = std::move(system.Queue().front());
        system.Queue().pop_front();
        return request;
    }
    std::u16string Text() { return system.Field(kField).text; }

    FakeSystem system;
};

TEST_F(EngineTest, ThePhaseProtocolRefusesWhatTheMonitorOrARebuildRuledOut) {
    system.Type(u"sig");
    Request request = TakeRequest();
    ReqState& state = *request.reqState;

    // An abort asked before the first phase closes the request.
    state.abortCode.store(kAbortFinish);
    EXPECT_FALSE(system.engine().EnterPhase(request, Phase::kReplace));
    EXPECT_EQ(state.Phase(), ReqPhase::kClosed);
    system.Advance(4500);  // the monitor lets the held keys go
    ASSERT_FALSE(system.monitor().Holding());

    // Nested phases go on after an abort to finish, but not after a time-out.
    system.Type(u" sig");
    Request second = TakeRequest();
    ASSERT_TRUE(system.engine().EnterPhase(second, Phase::kReplace));
    second.reqState->abortCode.store(kAbortFinish);
    EXPECT_TRUE(system.engine().EnterPhase(second, Phase::kCommit));
    second.reqState->abortCode.store(kAbortTimedOut);
    EXPECT_FALSE(system.engine().EnterPhase(second, Phase::kUndo));
    system.engine().LeavePhase(second);
    system.engine().LeavePhase(second);
    EXPECT_EQ(second.reqState->Phase(), ReqPhase::kClosed) << "leaving the last phase after an abort closes";

    // A rebuilt rule set refuses writing, but the request can still finish.
    system.Advance(5000);
    system.Type(u" sig");
    Request third = TakeRequest();
    system.InstallSnippets({Snippet(u"sig", u"other")});
    EXPECT_FALSE(system.engine().EnterPhase(third, Phase::kKeys));
    EXPECT_TRUE(system.engine().EnterPhase(third, Phase::kFinish));
    system.engine().MarkDone(third);
    EXPECT_EQ(third.reqState->Phase(), ReqPhase::kDone);
}

TEST_F(EngineTest, AnAbortThatLandsAfterTheWorkerTookTheKeyLeavesTheKeyToTheWorker) {
    FakeField& console = system.AddField(5, u"ConsoleWindowClass", 0);
    system.Focus(5);
    system.Type(u"sig");
    ASSERT_EQ(system.QueuedRequests(), 1u);
    const std::shared_ptr<ReqState> state = system.Queue().front().reqState;
    // The monitor's 30 s abort, on its own thread, in two steps: the code is set while the worker prepares its
    // keystrokes; the monitor's look for a pending key comes only after the worker took it.
    system.onKeyStateRead = [&] { state->abortCode.store(kAbortTimedOut); };
    system.RunWorker();
    system.onKeyStateRead = nullptr;
    system.Advance(Monitor::kAbortWritingAfterMs + 1000);
    EXPECT_EQ(console.text, u"sig") << "the g is delivered once, by the side that took it";
    EXPECT_FALSE(system.monitor().Holding());
}

TEST_F(EngineTest, MemoryRunningOutInsideAPhaseEndsTheHoldAtOnceWithTheKeyDelivered) {
    // Inside the keystroke phase before the key is taken (building the input list), and in the replacement phase
    // after it was taken.
    system.AddField(5, u"ConsoleWindowClass", 0);
    system.Field(kField).selectThrows = true;
    for (const WindowId field : {WindowId{5}, kField}) {
        SCOPED_TRACE(field == 5 ? "keystrokes" : "edit control");
        system.Focus(field);
        system.onKeyStateRead = [] { throw std::bad_alloc(); };
        system.Type(u"sig");
        system.Type(u" ok");
        Request request = TakeRequest();
        try {
            system.engine().Process(request);
        } catch (const std::bad_alloc&) {
            // the worker thread's catch-all
        }
        system.onKeyStateRead = nullptr;
        system.Pump();
        EXPECT_EQ(system.Field(field).text, u"sig ok");
        EXPECT_FALSE(system.monitor().Holding()) << "the keys are not held until a time-out";
        EXPECT_NE(request.reqState->Phase(), ReqPhase::kWriting);
    }
}

TEST_F(EngineTest, TerminalsGetOnlySingleLineEnglishBodiesAsKeystrokes) {
    FakeField& console = system.AddField(5, u"ConsoleWindowClass", 0);
    system.Focus(5);
    system.Type(u"sig");
    system.RunWorker();
    EXPECT_EQ(console.text, u"Kind regards");
    EXPECT_EQ(console.replaceCalls, 0) << "typed, never set by messages";
    system.Type(u" abc");
    system.RunWorker();
    EXPECT_EQ(console.text, u"Kind regards abc") << "a multi-line body is not typed into a terminal";
}

TEST_F(EngineTest, AWindowOfUnknownKindGetsBlindTypingOnlyWhenNothingCanGoWrong) {
    FakeField& unknown = system.AddField(6, u"WineConsoleClass", 0);
    system.Focus(6);
    system.Type(u"sig");
    system.RunWorker();
    EXPECT_EQ(unknown.text, u"Kind regards");
    system.Type(u" abc");
    system.RunWorker();
    EXPECT_EQ(unknown.text, u"Kind regards abc") << "no multi-line body where the field's shape is unknown";
    system.Tap(kVkHangul);  // an input-mode switch inside the abbreviation: no blind typing
    system.Type(u" si");
    system.Tap(kVkHangul);
    system.Type(u"g");
    system.RunWorker();
    EXPECT_EQ(unknown.text, u"Kind regards abc sig");
}

TEST_F(EngineTest, ABrowserFieldConfirmedByAutomationGetsLineBreaksAsShiftEnter) {
    FakeField& browser = system.AddField(9, u"Chrome_RenderWidgetHostHWND", 0);
    browser.probe = FieldProbe{true, false, true, true, false, true};
    browser.uiaText = true;
    system.Focus(9);
    system.Type(u"abc");
    system.RunWorker();
    EXPECT_EQ(system.engine().PreparedWindow(), 9u) << "the first key in a new browser field warms it up";
    EXPECT_EQ(browser.text, u"x\r\ny");
    const auto& keys = system.sent[system.sent.size() - 2];  // the body; the last call is the replay batch
    EXPECT_NE(std::find(keys.begin(), keys.end(), VirtualKeyInput(kVkLShift, 0, false, false, keys[0].extra)),
              keys.end());
}

TEST_F(EngineTest, ABrowserPasswordFieldIsLeftAlone) {
    FakeField& browser = system.AddField(9, u"Chrome_RenderWidgetHostHWND", 0);
    browser.probe = FieldProbe{true, true, false, true, false, true};
    system.Focus(9);
    system.Type(u"sig");
    system.RunWorker();
    EXPECT_EQ(browser.text, u"sig");
}

TEST_F(EngineTest, ModifiersHeldWhileTheBodyIsTypedAreReleasedAndRestored) {
    system.AddField(5, u"ConsoleWindowClass", 0);
    system.Focus(5);
    system.Type(u"si");
    system.Press(kVkLControl, false);  // the user already reaches for Ctrl
    system.Press(kVkRControl, false);
    system.Tap('G');  // Ctrl+G: not a character
    system.Press(kVkLControl, true);
    system.Press(kVkRControl, true);
    EXPECT_EQ(system.QueuedRequests(), 0u);
    system.Type(u" sig");
    system.Press(kVkLWin, false);
    system.RunWorker();
    system.Press(kVkLWin, true);
    EXPECT_EQ(system.Field(5).text, u"si Kind regards") << "the s and i already shown are erased";
    const auto& keys = system.sent[system.sent.size() - 2];
    ASSERT_GE(keys.size(), 4u);
    EXPECT_EQ(keys[0].vk, kVkMarker) << "a tap first, so releasing Windows opens no Start menu";
    EXPECT_EQ(keys[2], VirtualKeyInput(kVkLWin, 0, true, true, keys[0].extra));
}

TEST_F(EngineTest, KeystrokesTheSystemRefusesEndTheHoldWithNotice2) {
    system.AddField(5, u"ConsoleWindowClass", 0);
    system.Focus(5);
    system.Type(u"sig");
    system.Type(u"!");
    system.sendLimit = 3;
    system.RunWorker();
    EXPECT_EQ(system.notices, std::vector<ExpanderNotice>{ExpanderNotice::kPartialInput});
    EXPECT_FALSE(system.monitor().RequestPending());
}

TEST_F(EngineTest, NoBodyIsTypedAfterTheDeadline) {
    system.AddField(5, u"ConsoleWindowClass", 0);
    system.Focus(5);
    system.Type(u"sig");
    system.now += Engine::kTypeBodyDeadlineMs + 1;
    system.RunWorker();
    EXPECT_EQ(system.Field(5).text, u"sig");
}

TEST_F(EngineTest, AKoreanAbbreviationIsCommittedWithASpaceThenReplacedTogetherWithIt) {
    system.imeWindow = true;
    system.ime = ImeAnswer{CallStatus::kOk, true, true, 1};
    system.Field(kField).acceptsKeys = false;  // the input method composes; the field shows its result
    system.Type(u"rkatk");
    ASSERT_EQ(system.QueuedRequests(), 1u);
    system.Field(kField).text = u"네 감사";
    system.Field(kField).caret = 4;
    system.Field(kField).acceptsKeys = true;
    system.RunWorker();
    EXPECT_EQ(Text(), u"네 고맙습니다");
}

TEST_F(EngineTest, AFailedKoreanReplacementTakesTheCommittingSpaceBack) {
    system.imeWindow = true;
    system.ime = ImeAnswer{CallStatus::kOk, true, true, 1};
    system.Field(kField).acceptsKeys = false;
    system.Type(u"rkatk");
    system.Field(kField).text = u"감사";
    system.Field(kField).caret = 2;
    system.Field(kField).acceptsKeys = true;
    system.Field(kField).replaceStatus = CallStatus::kFailed;
    system.RunWorker();
    EXPECT_EQ(Text(), u"감사");
}

TEST_F(EngineTest, TheInputMethodIsAskedAgainOnTimeOutsThenTheLayoutDecides) {
    system.imeWindow = true;
    system.ime = ImeAnswer{CallStatus::kTimedOut, true, false, 0};
    system.koreanLayout = true;
    const uint64_t start = system.now;
    EXPECT_TRUE(system.engine().IsHangulMode(kField, 11));
    EXPECT_GE(system.now - start, 1200u);
    EXPECT_LT(system.now - start, 1300u);
    system.ime.status = CallStatus::kFailed;
    const uint64_t again = system.now;
    EXPECT_TRUE(system.engine().IsHangulMode(kField, 11));
    EXPECT_EQ(system.now, again) << "a refusal is not retried";
    system.imeWindow = false;
    EXPECT_FALSE(system.engine().IsHangulMode(kField, 11)) << "no input method window: English";
}

TEST_F(EngineTest, DecideFormReadsUntilOneFormShowsOrTimeRunsOut) {
    Request request;
    request.processId = system.Field(kField).processId;
    std::u16string actual;
    struct Row {
        const char* name;
        std::u16string text;
        int readFailures;
        int expected;
        uint64_t maxMs;
    };
    const Row rows[] = {
        {"typed form, case as shown", u"x RkAtK", 0, kFormEnglish, 0},
        {"Hangul form", u"x 감사", 0, kFormHangul, 0},
        {"neither: 500 ms", u"x y", 0, kFormNeither, 510},
        {"reads that keep failing: 120 ms", u"x 감사", 1000, kFormUnknown, 140},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        system.Field(kField).text = row.text;
        system.Field(kField).caret = row.text.size();
        system.Field(kField).readFailures = row.readFailures;
        const uint64_t start = system.now;
        actual.clear();
        EXPECT_EQ(system.engine().DecideForm(request, kField, u"rkatk", u"감사", true, actual), row.expected);
        EXPECT_LE(system.now - start, row.maxMs);
        if (row.expected == kFormEnglish) {
            EXPECT_EQ(actual, u"RkAtK");
        }
    }
}

TEST_F(EngineTest, RedeliveryNeedsTheTextTheKeyFollowed) {
    FakeField& field = system.Field(kField);
    field.text = u"xab";
    field.caret = 3;
    system.Focus(0);
    Redeliver(system, kField, u"c", u"zab");
    EXPECT_EQ(field.text, u"xab");
    Redeliver(system, kField, u"c", u"ab");
    EXPECT_EQ(field.text, u"xabc");
    field.style |= kStyleReadOnly;
    Redeliver(system, kField, u"d", u"abc");
    EXPECT_EQ(field.text, u"xabc");
}

}  // namespace
}  // namespace prm::expander::testing
