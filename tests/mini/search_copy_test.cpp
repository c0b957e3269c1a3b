#include "mini/search_copy.h"

#include <gtest/gtest.h>

#include <memory>

#include "mini/search_fakes.h"
#include "mini/search_rules.h"

// Inside the fakes' namespace, so the fake desktop and its helpers need no qualification.
namespace prm::mini::testing {
namespace {

constexpr uint32_t kRegistered = 0xC0DE;

std::vector<FakeFormat> UserClipboard() {
    return {{.format = kCfUnicodeText, .bytes = Utf16Bytes(std::u16string(u"사용자 내용\0", 7))},
            {.format = kRegistered, .bytes = {7, 7, 7}},
            {.format = kCfDib, .bytes = std::vector<uint8_t>(1000, 0x11)}};
}

class SearchCopy : public ::testing::Test {
protected:
    SearchCopy() { desktop.clipboard.content = UserClipboard(); }

    int Copy() { return CopySelectionViaClipboard(desktop, lateWatch, TestTarget(), text); }
    bool ClipboardIsTheUsers() const {
        const std::vector<FakeFormat> original = UserClipboard();
        if (desktop.clipboard.content.size() != original.size()) {
            return false;
        }
        for (size_t i = 0; i < original.size(); ++i) {
            if (desktop.clipboard.content[i].format != original[i].format ||
                desktop.clipboard.content[i].bytes != original[i].bytes) {
                return false;
            }
        }
        return true;
    }
    bool ClipboardHoldsText(std::u16string_view expected) const {
        const FakeFormat* format = desktop.clipboard.Find(kCfUnicodeText);
        return format != nullptr && format->bytes == Utf16Bytes(std::u16string(expected) + u'\0');
    }
    // Runs the late-copy watch's timer until it stops or the time is up.
    void RunLateWatch(uint32_t ms) {
        for (uint32_t elapsed = 0; elapsed < ms && lateWatch.Running(); elapsed += kLateTickMs) {
            desktop.Advance(kLateTickMs);
            lateWatch.Tick();
        }
    }
    std::vector<std::u16string> Notices(std::initializer_list<std::u16string_view> texts) {
        return std::vector<std::u16string>(texts.begin(), texts.end());
    }

    FakeDesktop desktop;
    LateCopyWatch lateWatch{desktop};
    std::u16string text;
};

TEST_F(SearchCopy, CopiedTextIsReadAndTheClipboardRestored) {
    desktop.TargetCopiesAfter(100, u"선택한 문구");
    const uint32_t start = desktop.now;
    EXPECT_EQ(Copy(), 1);
    EXPECT_EQ(text, u"선택한 문구");
    EXPECT_TRUE(ClipboardIsTheUsers());
    EXPECT_TRUE(desktop.notices.empty());
    EXPECT_EQ(desktop.copyKeysSent, 1);
    EXPECT_FALSE(desktop.watchRunning);
    EXPECT_FALSE(lateWatch.Running());
    // 30 ms settle, the copy at 100 ms, 60 ms to settle, then the 300 ms re-restore watch.
    EXPECT_GE(desktop.now - start, 30u + 100u + 60u + 300u);
}

TEST_F(SearchCopy, ASecondCopyByTheTargetIsUndoneToo) {
    desktop.onCopyKeys = [&] {
        desktop.At(50, [&] { desktop.clipboard.WriteText(kTargetProcess, u"첫 복사"); });
        desktop.At(250, [&] { desktop.clipboard.WriteText(kTargetProcess, u"둘째 복사"); });
    };
    EXPECT_EQ(Copy(), 1);
    EXPECT_EQ(text, u"첫 복사");
    EXPECT_TRUE(ClipboardIsTheUsers());
    EXPECT_TRUE(desktop.notices.empty());
}

TEST_F(SearchCopy, AnotherProgramWritingAfterTheRestoreIsLeftAlone) {
    desktop.onCopyKeys = [&] {
        desktop.At(50, [&] { desktop.clipboard.WriteText(kTargetProcess, u"선택"); });
        desktop.At(250, [&] { desktop.clipboard.WriteText(kOtherProcess, u"다른 프로그램"); });
    };
    EXPECT_EQ(Copy(), 1);
    EXPECT_TRUE(ClipboardHoldsText(u"다른 프로그램"));
    EXPECT_TRUE(desktop.notices.empty());
}

// Every way the attempt ends before the Ctrl+C: nothing sent, the clipboard untouched.
TEST_F(SearchCopy, EndsBeforeSendingAnything) {
    struct Row {
        const char* name;
        std::function<void(FakeDesktop&)> arrange;
        std::vector<std::u16string> notices;
    };
    const Row rows[] = {
        {"terminal", [](FakeDesktop& d) { d.terminal = true; }, {kNoticeTerminal}},
        {"modifiers held", [](FakeDesktop& d) { d.modifiersReleased = false; }, {}},
        {"target gone before anything was sent", [](FakeDesktop& d) { d.current = false; }, {}},
        {"unresponsive", [](FakeDesktop& d) { d.responsive = false; }, {kNoticeUnresponsive}},
        {"handle-based format",
         [](FakeDesktop& d) { d.clipboard.content.push_back({.format = 0x301, .bytes = {1}}); },
         {}},
        {"clipboard held by someone else", [](FakeDesktop& d) { d.clipboard.openFailures = 1000; }, {}},
        {"input watch cannot start", [](FakeDesktop& d) { d.watchStarts = false; }, {kNoticeWatchFailed}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeDesktop desktop;
        desktop.clipboard.content = UserClipboard();
        desktop.TargetCopiesAfter(10, u"x");
        row.arrange(desktop);
        const uint32_t sequence = desktop.clipboard.sequence;
        LateCopyWatch late(desktop);
        std::u16string out;
        EXPECT_EQ(CopySelectionViaClipboard(desktop, late, TestTarget(), out), 0);
        EXPECT_EQ(desktop.copyKeysSent, 0);
        EXPECT_EQ(desktop.clipboard.sequence, sequence);
        EXPECT_EQ(desktop.notices, row.notices);
        EXPECT_FALSE(desktop.watchRunning);
        EXPECT_GE(desktop.modifierWaits, 1);  // the terminal notice too waits for the keys to be up
    }
}

TEST_F(SearchCopy, NoCopyWithinThreeSecondsIsLeftToTheLateWatch) {
    desktop.onCopyKeys = [&] { desktop.At(5000, [&] { desktop.clipboard.WriteText(kTargetProcess, u"늦은 복사"); }); };
    EXPECT_EQ(Copy(), 0);
    EXPECT_TRUE(desktop.notices.empty());
    EXPECT_TRUE(ClipboardIsTheUsers());
    EXPECT_TRUE(lateWatch.Running());
    EXPECT_TRUE(desktop.watchRunning);
    RunLateWatch(kLateWatchMs);
    EXPECT_FALSE(lateWatch.Running());
    EXPECT_TRUE(ClipboardIsTheUsers()) << "the late copy is undone silently";
    EXPECT_TRUE(desktop.notices.empty());
    EXPECT_FALSE(desktop.watchRunning);
}

TEST_F(SearchCopy, ALateCopyAfterTheUserTypedIsReportedAndKept) {
    desktop.onCopyKeys = [&] {
        desktop.At(4000, [&] { desktop.inputSeen = true; });
        desktop.At(5000, [&] { desktop.clipboard.WriteText(kTargetProcess, u"늦은 복사"); });
    };
    EXPECT_EQ(Copy(), 0);
    RunLateWatch(kLateWatchMs);
    EXPECT_EQ(desktop.notices, Notices({kNoticeLateA}));
    EXPECT_TRUE(ClipboardHoldsText(u"늦은 복사"));
    EXPECT_FALSE(lateWatch.Running());
}

TEST_F(SearchCopy, InputBeforeTheCopyLeavesTheNewContent) {
    for (bool unverifiable : {false, true}) {
        SCOPED_TRACE(unverifiable ? "unverifiable" : "seen");
        FakeDesktop desktop;
        desktop.clipboard.content = UserClipboard();
        desktop.onCopyKeys = [&] {
            desktop.At(200, [&] { (unverifiable ? desktop.unverifiable : desktop.inputSeen) = true; });
            desktop.At(400, [&] { desktop.clipboard.WriteText(kTargetProcess, u"선택"); });
        };
        LateCopyWatch late(desktop);
        std::u16string out;
        EXPECT_EQ(CopySelectionViaClipboard(desktop, late, TestTarget(), out), 0);
        EXPECT_EQ(desktop.notices, Notices({unverifiable ? kNoticeWatchUnverifiable : kNoticeUserInput}));
        EXPECT_TRUE(out.empty());
        const FakeFormat* held = desktop.clipboard.Find(kCfUnicodeText);
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->bytes, Utf16Bytes(std::u16string(u"선택\0", 3)));
        EXPECT_FALSE(desktop.watchRunning);
        EXPECT_FALSE(late.Running());
    }
}

TEST_F(SearchCopy, AForeignWriterEndsTheAttemptAndALateTargetCopyIsOnlyReported) {
    desktop.onCopyKeys = [&] {
        desktop.At(100, [&] { desktop.clipboard.WriteText(kOtherProcess, u"다른 프로그램"); });
        desktop.At(3500, [&] { desktop.clipboard.WriteText(kTargetProcess, u"늦은 복사"); });
    };
    EXPECT_EQ(Copy(), 0);
    EXPECT_EQ(desktop.notices, Notices({kNoticeForeignOwner}));
    EXPECT_TRUE(ClipboardHoldsText(u"다른 프로그램"));
    ASSERT_TRUE(lateWatch.Running());
    RunLateWatch(kLateWatchMs);
    EXPECT_EQ(desktop.notices, Notices({kNoticeForeignOwner, kNoticeLateA}));
    EXPECT_TRUE(ClipboardHoldsText(u"늦은 복사"));
}

TEST_F(SearchCopy, AWriterWithoutOwnerWindow) {
    desktop.onCopyKeys = [&] {
        desktop.At(100, [&] { desktop.clipboard.Write(kOtherProcess, {{.format = kCfUnicodeText}}, false); });
    };
    EXPECT_EQ(Copy(), 0);
    EXPECT_EQ(desktop.notices, Notices({kNoticeUnknownOwner}));
    EXPECT_FALSE(ClipboardIsTheUsers());
}

TEST_F(SearchCopy, EndingsAfterTheCopy) {
    struct Row {
        const char* name;
        std::function<void(FakeDesktop&)> onCopy;
        int result;
        std::vector<std::u16string> notices;
        bool usersClipboardBack;
    };
    const Row rows[] = {
        {"blank selection: no search, no notice",
         [](FakeDesktop& d) { d.At(50, [&d] { d.clipboard.WriteText(kTargetProcess, u"  \u3000 "); }); },
         0,
         {},
         true},
        {"copy without text",
         [](FakeDesktop& d) {
             d.At(50, [&d] { d.clipboard.Write(kTargetProcess, {{.format = kCfDib, .bytes = {1, 2}}}); });
         },
         0,
         {kNoticeReadFailed},
         true},
        {"clipboard not openable for the read",
         [](FakeDesktop& d) {
             d.At(50, [&d] {
                 d.clipboard.WriteText(kTargetProcess, u"x");
                 d.clipboard.openFailures = 20;
             });
         },
         0,
         {kNoticeReadFailed},
         true},
        {"the target changes after its copy",
         [](FakeDesktop& d) {
             d.At(50, [&d] { d.clipboard.WriteText(kTargetProcess, u"x"); });
             d.At(70, [&d] { d.current = false; });
         },
         0,
         {kNoticeTargetChanged},
         true},
        {"another program writes between the read and the restore: searched, not restored",
         [](FakeDesktop& d) {
             d.At(50, [&d] {
                 d.clipboard.WriteText(kTargetProcess, u"선택");
                 // The read's open passes; the restore's open finds a newer clipboard.
                 d.clipboard.onOpen = [&d, opens = std::make_shared<int>(0)] {
                     if (++*opens == 2) {
                         d.clipboard.onOpen = nullptr;
                         d.clipboard.WriteText(kOtherProcess, u"새 내용");
                     }
                 };
             });
         },
         1,
         {kNoticeSearchedNotRestored},
         false},
        {"restore cannot prepare memory",
         [](FakeDesktop& d) {
             d.At(50, [&d] {
                 d.clipboard.WriteText(kTargetProcess, u"선택");
                 d.clipboard.prepareFailsAt = d.clipboard.prepareCalls;
             });
         },
         1,
         {kNoticeRestoreMemory},
         false},
        {"restore cannot empty the clipboard",
         [](FakeDesktop& d) {
             d.At(50, [&d] {
                 d.clipboard.WriteText(kTargetProcess, u"선택");
                 d.clipboard.emptyFails = true;
             });
         },
         1,
         {kNoticeRestoreFailed},
         false},
        {"one format refused",
         [](FakeDesktop& d) {
             d.At(50, [&d] {
                 d.clipboard.WriteText(kTargetProcess, u"선택");
                 d.clipboard.refused.insert(kRegistered);
             });
         },
         1,
         {kNoticeRestorePartial},
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeDesktop desktop;
        desktop.clipboard.content = UserClipboard();
        desktop.onCopyKeys = [&] { row.onCopy(desktop); };
        LateCopyWatch late(desktop);
        std::u16string out;
        EXPECT_EQ(CopySelectionViaClipboard(desktop, late, TestTarget(), out), row.result);
        EXPECT_EQ(desktop.notices, row.notices);
        EXPECT_EQ(desktop.clipboard.livePrepared, 0);
        EXPECT_FALSE(desktop.watchRunning);
        EXPECT_FALSE(late.Running());
        if (row.usersClipboardBack) {
            const std::vector<FakeFormat> original = UserClipboard();
            ASSERT_EQ(desktop.clipboard.content.size(), original.size());
            EXPECT_EQ(desktop.clipboard.content[0].bytes, original[0].bytes);
        }
        if (row.result == 0) {
            EXPECT_TRUE(out.empty());
        }
    }
}

// Another program writes between the target's settled copy and the read: the restore must not cover it.
TEST_F(SearchCopy, ChangedBetweenSettleAndRead) {
    desktop.onCopyKeys = [&] {
        desktop.At(50, [&] {
            desktop.clipboard.WriteText(kTargetProcess, u"선택");
            desktop.clipboard.onOpen = [&] {
                desktop.clipboard.onOpen = nullptr;
                desktop.clipboard.WriteText(kOtherProcess, u"새 내용");
            };
        });
    };
    EXPECT_EQ(Copy(), 0);
    EXPECT_EQ(desktop.notices, Notices({kNoticeChangedAgain}));
    EXPECT_TRUE(ClipboardHoldsText(u"새 내용"));
    EXPECT_TRUE(text.empty());
}

TEST_F(SearchCopy, TheSearchesOwnAttemptStopsARunningLateWatch) {
    desktop.onCopyKeys = [&] { desktop.At(20000, [&] {}); };
    EXPECT_EQ(Copy(), 0);
    ASSERT_TRUE(lateWatch.Running());
    desktop.onCopyKeys = nullptr;
    desktop.TargetCopiesAfter(20, u"다음");
    EXPECT_EQ(Copy(), 1);
    EXPECT_FALSE(lateWatch.Running());
    EXPECT_FALSE(desktop.timerRunning);
    EXPECT_TRUE(ClipboardIsTheUsers());
}

}  // namespace
}  // namespace prm::mini::testing
