// The input monitor through the fake desktop: what the history records, when holds end, and which injected
// events count as the expander's own.
#include <gtest/gtest.h>

#include "expander/fake_system.h"

namespace prm::expander::testing {
namespace {

constexpr WindowId kField = 1;
constexpr uint32_t kVkLeft = 0x25;

class MonitorTest : public ::testing::Test {
protected:
    void SetUp() override {
        system.AddField(kField, u"Edit");
        system.Focus(kField);
        system.InstallSnippets({Snippet(u"abc", u"BODY"), Snippet(u"yz", u"short"), Snippet(u"xyz", u"long")},
                               RuleOptions{false, false});
    }

    std::u16string TypedText() { return std::u16string(system.monitor().History().typedText()); }
    std::u16string TypedKeys() { return std::u16string(system.monitor().History().typedKeys()); }
    std::u16string Text() { return system.Field(kField).text; }

    FakeSystem system;
};

TEST_F(MonitorTest, WhatClearsTheHistoryAndWhatKeepsIt) {
    struct Row {
        const char* name;
        std::function<void(FakeSystem&)> action;
        std::u16string expected;  // typedText after typing "zz", the action, then "q"
    };
    const Row rows[] = {
        {"plain typing", [](FakeSystem&) {}, u"zzq"},
        {"Backspace removes one", [](FakeSystem& s) { s.Tap(kVkBack); }, u"zq"},
        {"Ctrl+Backspace clears", [](FakeSystem& s) { s.TapWith(kVkLControl, kVkBack); }, u"q"},
        {"Enter clears", [](FakeSystem& s) { s.Tap(kVkReturn); }, u"q"},
        {"Tab clears", [](FakeSystem& s) { s.Tap(0x09); }, u"q"},
        {"an arrow key clears", [](FakeSystem& s) { s.Tap(kVkLeft); }, u"q"},
        {"a mouse button clears", [](FakeSystem& s) { s.Click(); }, u"q"},
        {"Ctrl alone clears", [](FakeSystem& s) { s.TapWith(kVkLControl, 'V'); }, u"q"},
        {"Alt alone clears", [](FakeSystem& s) { s.TapWith(kVkLMenu, 'F'); }, u"q"},
        {"Shift and CapsLock keys themselves do nothing",
         [](FakeSystem& s) {
             s.Tap(kVkLShift);
             s.Tap(kVkCapital);
             s.Tap(kVkCapital);
         },
         u"zzq"},
        {"Ctrl+Alt acts as AltGr and is recorded",
         [](FakeSystem& s) {
             s.Press(kVkLControl, false);
             s.Press(kVkLMenu, false);
             s.Tap('Q');
             s.Press(kVkLMenu, true);
             s.Press(kVkLControl, true);
         },
         u"zz@q"},
        {"focus into our own window clears",
         [](FakeSystem& s) {
             s.Focus(FakeSystem::kOwnWindow);
             s.Tap('A');
             s.Focus(kField);
         },
         u"q"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        system.monitor().OnRuleSet(BuildRuleSet(std::vector<Snippet>{Snippet(u"never", u"x")}, {}));
        system.Type(u"zz");
        row.action(system);
        system.Type(u"q");
        EXPECT_EQ(TypedText(), row.expected);
    }
}

TEST_F(MonitorTest, AFocusMoveFromAnExcelGridToItsCellEditorKeepsTheHistory) {
    FakeField& grid = system.AddField(7, u"EXCEL7");
    FakeField& editor = system.AddField(8, u"EXCEL6");
    editor.topLevel = grid.topLevel;
    editor.threadId = grid.threadId;
    system.Focus(7);
    system.Type(u"ab");
    system.Focus(8);
    system.Type(u"d");
    EXPECT_EQ(TypedText(), u"abd");
    system.Focus(kField);
    system.Type(u"e");
    EXPECT_EQ(TypedText(), u"e") << "any other focus change clears";
}

TEST_F(MonitorTest, CapsLockRecordsTheShownCharactersAndTheCapsLockFreeKeys) {
    system.capsLock = true;
    system.Type(u"rk");
    EXPECT_EQ(TypedText(), u"RK");
    EXPECT_EQ(TypedKeys(), u"rk");
}

TEST_F(MonitorTest, CapsLockFollowsThePassingKeysAndTheSystemIsAskedOncePerSecond) {
    system.Type(u"a");
    EXPECT_EQ(system.capsLockQueries, 1);
    system.Tap(kVkCapital);
    system.Type(u"b");
    // A held key repeats its key-down; only the first one toggles.
    system.Press(kVkCapital, false);
    system.Press(kVkCapital, false);
    system.Press(kVkCapital, true);
    system.Type(u"c");
    EXPECT_EQ(TypedText(), u"aBc");
    EXPECT_EQ(system.capsLockQueries, 1) << "the keys told it all; the system was not asked again";

    // A toggle the hook never saw (set from elsewhere) is put right by the next question, a second later.
    system.capsLock = true;
    system.Type(u"d");
    system.Advance(KeyStateTracker::kCapsResyncMs);
    system.Type(u"e");
    EXPECT_EQ(TypedText(), u"aBcdE");
    EXPECT_EQ(system.capsLockQueries, 2);
}

TEST_F(MonitorTest, ModifiersAreAskedForOnlyWhileOneSeemsDown) {
    system.Type(u"ab");
    EXPECT_EQ(system.modifierQueries, 0) << "nothing held: the passing keys said so";
    system.Type(u"C");
    EXPECT_EQ(system.modifierQueries, 1) << "Shift held: the system confirms it";
    EXPECT_EQ(TypedText(), u"abC");

    // Ctrl's key-up went to another desktop: the system's answer puts the state right, once, and typing is
    // recorded rather than taken for Ctrl shortcuts.
    system.Press(kVkLControl, false);
    system.ReleaseUnseen(kVkLControl);
    const int before = system.modifierQueries;
    system.Type(u"de");
    EXPECT_EQ(TypedText(), u"abCde");
    EXPECT_EQ(system.modifierQueries, before + 1);
}

TEST_F(MonitorTest, TheHistoryKeeps128UnitsAndTheModeSwitchMarkFollows) {
    system.monitor().OnRuleSet(BuildRuleSet(std::vector<Snippet>{Snippet(u"never", u"x")}, {}));
    system.Type(u"zz");
    system.Tap(kVkHangul);
    EXPECT_EQ(system.monitor().History().modeSwitchMark(), 2u);
    std::u16string longText(127, u'y');
    system.Type(longText);
    EXPECT_EQ(system.monitor().History().Length(), 128u);
    EXPECT_EQ(system.monitor().History().modeSwitchMark(), 1u) << "one unit dropped from the front";
    system.Type(u"y");
    EXPECT_EQ(system.monitor().History().modeSwitchMark(), 0u);
}

TEST_F(MonitorTest, TheLongestAbbreviationWins) {
    system.Type(u"xyz");
    system.RunWorker();
    EXPECT_EQ(Text(), u"long");
}

TEST_F(MonitorTest, AnElevatedTargetIsNeverTracked) {
    system.Field(kField).processId = FakeSystem::kElevatedProcess;
    system.Type(u"abc");
    EXPECT_EQ(system.QueuedRequests(), 0u);
    EXPECT_EQ(Text(), u"abc");
}

TEST_F(MonitorTest, AfterSequence0xFFFFTheNextRequestGets1) {
    system.monitor().SetRequestSeqForTest(0xFFFE);
    system.Type(u"abc");
    EXPECT_EQ(system.monitor().RequestSeq(), 0xFFFF);
    system.RunWorker();
    system.Type(u" abc");
    EXPECT_EQ(system.monitor().RequestSeq(), 1);
    system.RunWorker();
    EXPECT_EQ(Text(), u"BODY BODY");
}

TEST_F(MonitorTest, ForgedMarkersNeitherPassNorEndAHold) {
    system.Type(u"abc");
    const uint64_t endMarker = system.shared().tag.Make(TagKind::kRequestEnd, system.monitor().RequestSeq());
    // The right tag without the injected flag, and the injected flag with another tag.
    EXPECT_TRUE(system.monitor().OnKey(KeyEvent{kVkMarker, 0, kHookUp, endMarker}));
    EXPECT_TRUE(system.monitor().OnKey(KeyEvent{kVkMarker, 0, kHookUp | kHookInjected, endMarker ^ (1ull << 40)}));
    EXPECT_TRUE(system.monitor().RequestPending()) << "only the real marker ends the request";
    EXPECT_EQ(system.monitor().HeldCount(), 3u) << "c's key-up and both forgeries are held like user keys";
    system.RunWorker();
    EXPECT_FALSE(system.monitor().Holding());
    EXPECT_EQ(Text(), u"BODY");
}

TEST_F(MonitorTest, AnUnclaimedRequestIsReleasedAfterFourSecondsWithTheSwallowedKeyFirst) {
    system.Type(u"abc");
    system.Type(u"de");
    system.Advance(4000);
    EXPECT_TRUE(system.monitor().Holding()) << "4 s is not yet over";
    system.Advance(500);
    EXPECT_FALSE(system.monitor().Holding());
    EXPECT_EQ(Text(), u"abcde");
    EXPECT_FALSE(system.timerRunning);
    system.RunWorker();  // the worker finally wakes: the request is closed and does nothing
    EXPECT_EQ(Text(), u"abcde");
}

TEST_F(MonitorTest, AClaimedRequestIsForcedOnlyAfterFifteenSeconds) {
    system.Type(u"abc");
    system.Type(u"d");
    Request request = std::move(system.Queue().front());
    system.Queue().pop_front();
    ASSERT_TRUE(request.reqState->Transition(ReqPhase::kNew, ReqPhase::kClaimed));
    system.Advance(14500);
    EXPECT_TRUE(system.monitor().Holding());
    system.Advance(1000);
    EXPECT_FALSE(system.monitor().Holding());
    EXPECT_EQ(Text(), u"abcd");
    EXPECT_EQ(request.reqState->Phase(), ReqPhase::kClosed);
    EXPECT_TRUE(system.notices.empty());
}

TEST_F(MonitorTest, ARequestStuckWritingIsAbortedAfterThirtySecondsWithNotice4) {
    system.Type(u"abc");
    system.Type(u"d");
    Request request = std::move(system.Queue().front());
    system.Queue().pop_front();
    ASSERT_TRUE(system.engine().EnterPhase(request, Phase::kReplace));
    system.Advance(29500);
    EXPECT_TRUE(system.monitor().Holding());
    EXPECT_EQ(request.reqState->abortCode.load(), kAbortFinish) << "asked to finish once forced";
    system.Advance(1000);
    EXPECT_FALSE(system.monitor().Holding());
    EXPECT_EQ(request.reqState->abortCode.load(), kAbortTimedOut);
    EXPECT_EQ(system.notices, std::vector<ExpanderNotice>{ExpanderNotice::kWritingStuck});
    EXPECT_EQ(Text(), u"abcd");
    // The worker comes back from its hung target: it may not write any more.
    EXPECT_FALSE(system.engine().EnterPhase(request, Phase::kReplace));
}

TEST_F(MonitorTest, AReplayThatTheSystemRefusesEndsTheHold) {
    system.Type(u"abc");
    system.Type(u"d");
    system.sendLimit = 1;  // the end marker gets through, the replay batch does not
    system.RunWorker();
    EXPECT_FALSE(system.monitor().Holding());
    EXPECT_FALSE(system.monitor().ReplayInFlight());
}

TEST_F(MonitorTest, StoppingReplaysHeldKeysBeforeTheHooksGoAndSendsTheRestUntagged) {
    system.Type(u"abc");
    system.Type(u"de");
    system.monitor().CloseCurrentRequest();
    ASSERT_TRUE(system.monitor().BeginShutdownReplay());
    EXPECT_TRUE(system.monitor().ShutdownReplayDone());
    system.monitor().EndShutdownReplay();
    system.monitor().FlushHeldUntagged();
    system.monitor().Reset();
    EXPECT_EQ(Text(), u"abcde");
}

TEST_F(MonitorTest, StoppingSendsAReplayTheHookQueuedBeforeTheKeysHeldBehindIt) {
    system.deferInHook = true;
    system.slowInput = true;
    system.Type(u"abc");
    system.Type(u"de");
    system.RunWorker();      // the body is in; the end marker waits in the system's queue
    system.DeliverInput(1);  // the marker: the hook builds the replay batch, which waits for the thread's loop
    system.Type(u"f");       // held behind that batch
    // The stop's quit message is taken before the loop sends the batch.
    system.monitor().CloseCurrentRequest();
    ASSERT_TRUE(system.monitor().BeginShutdownReplay());
    system.slowInput = false;
    system.monitor().SendDeferred();  // the shutdown's pump
    system.Pump();
    EXPECT_TRUE(system.monitor().ShutdownReplayDone());
    system.monitor().EndShutdownReplay();
    system.monitor().FlushHeldUntagged();
    system.monitor().Reset();
    EXPECT_EQ(Text(), u"BODYdef");
}

}  // namespace
}  // namespace prm::expander::testing
