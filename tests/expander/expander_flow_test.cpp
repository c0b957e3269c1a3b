// The monitor and the engine together, through a fake desktop: real key sequences in, the target field's text
// out. Every keystroke the user typed must arrive exactly once and in order.
#include <gtest/gtest.h>

#include "base/text_units.h"
#include "expander/fake_system.h"

namespace prm::expander::testing {
namespace {

constexpr WindowId kNotepad = 1;
constexpr WindowId kOther = 2;

// A desktop of its own with one edit control whose answers to the selection and the replacement are given.
FakeField& PrepareAnsweringEdit(FakeSystem& system, CallStatus select, CallStatus replace) {
    system.AddField(kNotepad, u"Edit");
    system.Focus(kNotepad);
    system.InstallSnippets({Snippet(u"abc", u"x\ny")});
    FakeField& field = system.Field(kNotepad);
    field.selectStatus = select;
    field.replaceStatus = replace;
    return field;
}

class ExpanderFlow : public ::testing::Test {
protected:
    void SetUp() override {
        system.AddField(kNotepad, u"Edit");
        system.AddField(kOther, u"Edit");
        system.Focus(kNotepad);
        system.InstallSnippets(
            {Snippet(u"abc", u"x\ny"), Snippet(u"sig", u"Kind regards"), Snippet(u"감사", u"고맙습니다")});
    }

    std::u16string Text(WindowId id = kNotepad) { return system.Field(id).text; }

    // The application falls behind: it shows only the first `shown` units of what was typed and works off one
    // queued key each time the engine pauses.
    void FallBehind(size_t shown) {
        FakeField& field = system.Field(kNotepad);
        queued_ = field.text.substr(shown);
        field.text.resize(shown);
        field.caret = shown;
        system.onSleep = [this, &field] {
            if (!queued_.empty()) {
                field.text.push_back(queued_.front());
                queued_.erase(0, 1);
                field.caret = field.text.size();
            }
        };
    }
    std::u16string queued_;

    FakeSystem system;
};

TEST_F(ExpanderFlow, EnglishAbbreviationIsReplacedInOneUndoableStepAndItsLastKeyNeverShows) {
    system.Type(u"say abc");
    EXPECT_EQ(Text(), u"say ab") << "the final c is swallowed";
    EXPECT_TRUE(system.monitor().Holding());
    ASSERT_EQ(system.QueuedRequests(), 1u);
    system.RunWorker();
    EXPECT_EQ(Text(), u"say x\r\ny");
    EXPECT_EQ(system.Field(kNotepad).replaceCalls, 1);
    EXPECT_FALSE(system.monitor().Holding());
    EXPECT_TRUE(system.notices.empty());
}

TEST_F(ExpanderFlow, KeysTypedWhileARequestIsHeldArriveAfterTheBodyInOrder) {
    system.Type(u"abc");
    system.Type(u" More text.");
    EXPECT_EQ(Text(), u"ab");
    system.RunWorker();
    EXPECT_EQ(Text(), u"x\r\ny More text.");
    EXPECT_FALSE(system.monitor().Holding());
}

TEST_F(ExpanderFlow, ABurstOfAThousandKeysDuringAHoldIsReplayedWhole) {
    std::u16string burst;
    for (int i = 0; i < 1000; ++i) {
        burst.push_back(static_cast<char16_t>(u'a' + (i * 7) % 26));
        if (i % 9 == 8) {
            burst.push_back(u' ');
        }
    }
    // No abbreviation may hide in the burst, or the expected text would differ.
    ASSERT_EQ(burst.find(u"abc"), std::u16string::npos);
    ASSERT_EQ(burst.find(u"sig"), std::u16string::npos);
    system.Type(u"abc");
    system.Type(burst);
    EXPECT_EQ(system.monitor().HeldCount(), 2 * base::CountCodePoints(burst) + 1)
        << "c's key-up and every burst stroke";
    system.RunWorker();
    EXPECT_EQ(Text(), u"x\r\ny" + burst);
}

TEST_F(ExpanderFlow, ReplayedKeysCanCompleteTheNextAbbreviation) {
    system.Type(u"abc sig!");
    system.Type(u"ok");
    system.RunWorker();  // the first request's replay makes the second, which runs next
    EXPECT_EQ(Text(), u"x\r\ny Kind regardsok");
    EXPECT_FALSE(system.monitor().Holding());
}

TEST_F(ExpanderFlow, AReplayStillTravellingIsNotOvertakenWhenTheTimerReleasesARequest) {
    system.Type(u"abc");
    system.Type(u" sig.more");
    system.slowInput = true;
    system.RunWorker();  // the body is in; the end marker now waits in the system's queue
    // The marker comes back and the held keys go out as one batch, which travels slowly: " sig" arrives and its g
    // starts the next request, which the busy worker does not take up for more than four seconds; the timer then
    // gives the g back.
    system.DeliverInput(1 + 1 + 2 * 4);
    ASSERT_EQ(system.QueuedRequests(), 1u);
    for (int second = 0; second < 5; ++second) {  // the batch keeps moving, a key a second
        system.Advance(1000);
        system.DeliverInput(1);
    }
    ASSERT_GT(system.PendingInput(), 0u);
    system.slowInput = false;
    system.Pump();
    system.Queue().clear();
    system.Pump();
    EXPECT_EQ(Text(), u"x\r\ny sig.more") << "the g the timer gave back comes before the rest of the batch";
    EXPECT_FALSE(system.monitor().Holding());
}

TEST_F(ExpanderFlow, AStalledReplayIsNotOvertakenWhenTheTimerReleasesARequest) {
    system.Type(u"abc");
    system.Type(u" sig.more");
    system.slowInput = true;
    system.RunWorker();
    // As above, but the batch stalls after " sig", its g-up and ".m": the timer then releases the request and
    // sends what is held as a new batch behind the rest of the old one ("ore"), still in the system's queue.
    system.DeliverInput(1 + 1 + 2 * 4 + 2 * 2);
    ASSERT_EQ(system.QueuedRequests(), 1u);
    system.Advance(5000);
    system.Queue().clear();
    system.slowInput = false;
    system.Pump();
    EXPECT_EQ(Text(), u"x\r\ny sig.more");
    EXPECT_FALSE(system.monitor().Holding());

    system.Type(u" ok");
    EXPECT_EQ(Text(), u"x\r\ny sig.more ok");
}

TEST_F(ExpanderFlow, SingleLineEditGetsNoMultiLineBodyButTheSwallowedKey) {
    system.Field(kNotepad).style = 0;
    system.Type(u"abc");
    system.Type(u"d");
    system.RunWorker();
    EXPECT_EQ(Text(), u"abcd");
    EXPECT_EQ(system.Field(kNotepad).replaceCalls, 0);
    system.Type(u" sig");
    system.RunWorker();
    EXPECT_EQ(Text(), u"abcd Kind regards") << "a single-line body is fine";
}

TEST_F(ExpanderFlow, PasswordFieldsAreNeverTracked) {
    system.Field(kNotepad).style = kStylePassword;
    system.Type(u"abc");
    EXPECT_EQ(system.QueuedRequests(), 0u);
    EXPECT_EQ(Text(), u"abc");
    EXPECT_EQ(system.monitor().History().Length(), 0u);
}

TEST_F(ExpanderFlow, HangulArrivingAsUnicodePacketsMatchesTheTextRule) {
    system.TypeUnicode(u"네 감사");
    EXPECT_EQ(Text(), u"네 감사") << "a Korean candidate's key goes on to the field";
    system.RunWorker();
    EXPECT_EQ(Text(), u"네 고맙습니다");
    // Whatever the length of what came before, as long as the keys of "감사" ("rkatk") or longer.
    for (const std::u16string before : {u"가 ", u"가나 ", u"말씀 ", u"가나다 ", u"가나다라마 "}) {
        SCOPED_TRACE(std::string(before.size(), '*'));
        system.Click();
        system.Field(kNotepad).text.clear();
        system.Field(kNotepad).caret = 0;
        system.TypeUnicode(before + u"감사");
        system.RunWorker();
        EXPECT_EQ(Text(), before + u"고맙습니다");
    }
}

TEST_F(ExpanderFlow, AStaleRuleSetLeavesTheTextAsTyped) {
    system.Type(u"abc");
    system.InstallSnippets({Snippet(u"abc", u"other")});  // rebuilt before the worker got to it
    system.Type(u"d");
    system.RunWorker();
    EXPECT_EQ(Text(), u"abcd");
}

TEST_F(ExpanderFlow, LeavingTheFieldRedeliversTheSwallowedKeyThereAndReplaysLaterKeysWhereTyped) {
    system.Type(u"abc");
    system.Type(u"1");  // typed for the first field before leaving it: dropped
    system.Focus(kOther);
    system.Type(u"2");  // typed for the other window: replayed there
    system.RunWorker();
    EXPECT_EQ(Text(kNotepad), u"abc") << "the swallowed c goes back where it belongs";
    EXPECT_EQ(Text(kOther), u"2");
    EXPECT_FALSE(system.monitor().Holding());
}

TEST_F(ExpanderFlow, AClickDuringTheHoldCancelsTheReplacement) {
    system.Type(u"abc");
    system.Click();
    system.RunWorker();
    // The click may have moved the caret, so the c is re-delivered only behind the "ab" it followed.
    EXPECT_EQ(Text(), u"abc");
    EXPECT_FALSE(system.monitor().Holding());
}

TEST_F(ExpanderFlow, AClickThatStaysInTheFieldKeepsTheKeysTypedBeforeIt) {
    system.Type(u"abc");
    system.Type(u"de");
    system.Click();  // inside the same edit control: foreground and focus stay
    system.Type(u"f");
    system.RunWorker();
    EXPECT_EQ(Text(), u"abcdef");
    EXPECT_FALSE(system.monitor().Holding());

    // A click that did move the focus drops what was typed for the field that is gone, as leaving by keyboard does.
    system.Type(u" abc");
    system.Type(u"1");
    system.Click();
    system.Focus(kOther);
    system.Type(u"2");
    system.RunWorker();
    EXPECT_EQ(Text(), u"abcdef abc");
    EXPECT_EQ(Text(kOther), u"2");
}

TEST_F(ExpanderFlow, AnUnansweredSelectionGivesTheKeyBackButAnUnansweredReplacementMayHaveReplaced) {
    struct Row {
        const char* name;
        CallStatus select;
        CallStatus replace;
        bool late;  // the unanswered message is carried out after all
        const char16_t* expected;
        bool notice5;
    };
    const Row rows[] = {
        {"selection never carried out: nothing replaced, the c goes back", CallStatus::kTimedOut, CallStatus::kOk,
         false, u"abcd", false},
        {"selection carried out late: the keys do not type over it", CallStatus::kTimedOut, CallStatus::kOk, true,
         u"abcd", false},
        {"replacement refused: the selection is taken back", CallStatus::kOk, CallStatus::kFailed, false, u"abcd",
         false},
        {"replacement carried out late: the c may be replaced, it is not sent again", CallStatus::kOk,
         CallStatus::kTimedOut, true, u"x\r\nyd", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeSystem fresh;
        FakeField& field = PrepareAnsweringEdit(fresh, row.select, row.replace);
        field.lateDelivery = row.late;
        fresh.Type(u"abc");
        fresh.Type(u"d");
        fresh.RunWorker();
        EXPECT_EQ(field.text, row.expected);
        EXPECT_EQ(fresh.notices.size(), row.notice5 ? 1u : 0u);
        EXPECT_FALSE(fresh.monitor().Holding());
    }
}

TEST_F(ExpanderFlow, AKeyTheWorkerHoldsWhenTheMonitorGivesUpComesBackInItsPlace) {
    // The target answers EM_SETSEL so late that the monitor's last time-out passes while the worker waits, holding
    // the swallowed c. Whether the selection then times out or the replacement is refused, the c goes back and
    // must reach the field before the keys typed after it, not after them (or only when the expander stops).
    struct Row {
        const char* name;
        CallStatus select;
        CallStatus replace;
    };
    const Row rows[] = {{"the selection times out", CallStatus::kTimedOut, CallStatus::kOk},
                        {"the replacement is refused", CallStatus::kOk, CallStatus::kFailed}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeSystem fresh;
        FakeField& field = PrepareAnsweringEdit(fresh, row.select, row.replace);
        fresh.onSelectRange = [&] {
            fresh.onSelectRange = nullptr;
            fresh.Advance(Monitor::kAbortWritingAfterMs + 500);
        };
        fresh.Type(u"abc");
        fresh.Type(u"d");
        fresh.RunWorker();
        fresh.Advance(500);
        fresh.Type(u"ef");
        // The expander stops: whatever is still pending or held goes out.
        fresh.monitor().CloseCurrentRequest();
        if (fresh.monitor().BeginShutdownReplay()) {
            fresh.Pump();
            fresh.monitor().EndShutdownReplay();
        }
        EXPECT_EQ(field.text, u"abcdef");
        EXPECT_FALSE(fresh.monitor().Holding());
    }
}

TEST_F(ExpanderFlow, AFieldThatAnswersLateIsStillReplaced) {
    system.Field(kNotepad).readFailures = 0;
    system.Type(u"abc");
    // The caret reports a selection for a while (the application is still busy).
    system.Field(kNotepad).caret = 0;
    int reads = 0;
    system.onSleep = [&] {
        if (++reads == 5) {
            system.Field(kNotepad).caret = system.Field(kNotepad).text.size();
        }
    };
    system.RunWorker();
    EXPECT_EQ(Text(), u"x\r\ny");
}

TEST_F(ExpanderFlow, AFieldStillWorkingOffEarlierKeysIsNotMatchedOnAnOlderCopy) {
    system.Type(u"ab ");
    system.Type(u"abc");
    ASSERT_EQ(Text(), u"ab ab");
    FallBehind(2);  // it shows only the first "ab"
    system.RunWorker();
    EXPECT_EQ(Text(), u"ab x\r\ny");
}

TEST_F(ExpanderFlow, AFieldGivenNoKeyForAWhileIsTrustedAtAPromptFirstRead) {
    struct Row {
        const char* name;
        uint64_t pauseMs;  // between "ab" and the final c
        uint64_t readMs;   // how long the field keeps a read waiting
        int expectedReads;
    };
    const Row rows[] = {{"typed in one go: a second read confirms", 0, 0, 2},
                        {"a pause too short to count", 100, 0, 2},
                        {"after a pause, a prompt answer", 200, 0, 1},
                        {"after a pause, a busy field's slow answer", 200, 30, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        system.Field(kNotepad).readMs = row.readMs;
        system.Type(u" ab");
        system.Advance(row.pauseMs);
        system.Type(u"c");
        const int before = system.Field(kNotepad).caretReads;
        system.RunWorker();
        EXPECT_EQ(system.Field(kNotepad).caretReads - before, row.expectedReads);
        EXPECT_TRUE(Text().ends_with(u" x\r\ny"));
    }
}

TEST_F(ExpanderFlow, ABusyFieldStillWorkingOffKeysAfterAPauseIsNotMatchedOnAnOlderCopy) {
    system.Type(u"ab ");
    system.Type(u"ab");
    system.Advance(200);
    system.Type(u"c");
    ASSERT_EQ(Text(), u"ab ab");
    FallBehind(2);  // it shows only the first "ab" even after the pause: the application was busy
    system.Field(kNotepad).readMs = 30;
    system.RunWorker();
    EXPECT_EQ(Text(), u"ab x\r\ny");
}

TEST_F(ExpanderFlow, AFieldCatchingUpIsGivenTimeButAFieldAtRestIsNot) {
    // Far behind: 80 queued keys, one per pause (almost a second of work), before it shows the abbreviation.
    std::u16string earlier;
    for (int i = 0; i < 40; ++i) {
        earlier += u"x ";
    }
    system.Type(earlier);
    system.Type(u"abc");
    FallBehind(0);
    system.RunWorker();
    EXPECT_EQ(Text(), earlier + u"x\r\ny");

    // At rest without the abbreviation in front of the caret: given up after the usual attempts.
    system.onSleep = nullptr;
    system.Type(u" abc");
    FakeField& field = system.Field(kNotepad);
    field.text += u"!";
    field.caret = field.text.size();
    const uint64_t before = system.now;
    system.RunWorker();
    EXPECT_LT(system.now - before, 400u);
    EXPECT_EQ(Text(), earlier + u"x\r\ny ab!c");
}

TEST_F(ExpanderFlow, AFieldThatRefusesToBeReadGetsTheKeyInstead) {
    system.Field(kNotepad).readFailures = 1000;
    system.Type(u"abc");
    system.RunWorker();
    EXPECT_EQ(Text(), u"abc");
}

}  // namespace
}  // namespace prm::expander::testing
