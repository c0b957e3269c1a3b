#include "mini/late_copy_watch.h"

#include <gtest/gtest.h>

#include "mini/search_fakes.h"
#include "mini/search_rules.h"

// Inside the fakes' namespace, so the fake desktop and its helpers need no qualification.
namespace prm::mini::testing {
namespace {

const std::vector<FakeFormat> kUsers = {{.format = kCfUnicodeText, .bytes = Utf16Bytes(std::u16string(u"원래\0", 3))}};

struct Scenario {
    const char* name;
    bool invalid;                               // started as report-only
    std::function<void(FakeDesktop&)> arrange;  // events relative to the start
    std::vector<std::u16string> notices;
    bool usersBack;
};

TEST(LateCopyWatch, Endings) {
    const auto targetCopiesAt = [](uint32_t at) {
        return [at](FakeDesktop& d) { d.At(at, [&d] { d.clipboard.WriteText(kTargetProcess, u"늦은 복사"); }); };
    };
    const Scenario rows[] = {
        {"late copy, nothing else: undone silently", false, targetCopiesAt(2000), {}, true},
        {"no copy within 10 s: ends silently", false, [](FakeDesktop&) {}, {}, true},
        {"copy after 10 s: not watched any more", false, targetCopiesAt(10500), {}, false},
        {"report-only watch: the late copy is reported", true, targetCopiesAt(2000), {kNoticeLateA}, false},
        {"input before the copy",
         false,
         [&](FakeDesktop& d) {
             d.At(1000, [&d] { d.inputSeen = true; });
             targetCopiesAt(2000)(d);
         },
         {kNoticeLateA},
         false},
        {"input while the copy settles",
         false,
         [&](FakeDesktop& d) {
             targetCopiesAt(2000)(d);
             d.At(2020, [&d] { d.inputSeen = true; });
         },
         {kNoticeLateA},
         false},
        {"target lost the foreground first",
         false,
         [&](FakeDesktop& d) {
             d.At(1000, [&d] { d.current = false; });
             targetCopiesAt(2000)(d);
         },
         {kNoticeLateA},
         false},
        {"another program wrote first",
         false,
         [&](FakeDesktop& d) {
             d.At(1000, [&d] { d.clipboard.WriteText(kOtherProcess, u"다른 것"); });
             targetCopiesAt(2000)(d);
         },
         {kNoticeLateA},
         false},
        {"late copy without text",
         false,
         [](FakeDesktop& d) {
             d.At(2000, [&d] { d.clipboard.Write(kTargetProcess, {{.format = kCfDib, .bytes = {1}}}); });
         },
         {kNoticeLateA},
         false},
        {"the target copies twice in a row",
         false,
         [&](FakeDesktop& d) {
             targetCopiesAt(2000)(d);
             d.At(2030, [&d] {
                 d.inputSeen = true;
                 d.clipboard.WriteText(kTargetProcess, u"둘째");
             });
         },
         {kNoticeLateA},
         false},
        {"the clipboard changes as it is restored",
         false,
         [&](FakeDesktop& d) {
             targetCopiesAt(2000)(d);
             d.At(2055, [&d] {
                 d.clipboard.onOpen = [&d] {
                     d.clipboard.onOpen = nullptr;
                     d.clipboard.WriteText(kTargetProcess, u"또");
                 };
             });
         },
         {kNoticeLateA},
         false},
        {"the restore fails",
         false,
         [&](FakeDesktop& d) {
             targetCopiesAt(2000)(d);
             d.clipboard.emptyFails = true;
         },
         {kNoticeLateB},
         false},
    };
    for (const Scenario& row : rows) {
        SCOPED_TRACE(row.name);
        FakeDesktop desktop;
        desktop.clipboard.content = kUsers;
        ClipboardSnapshot snapshot;
        ASSERT_TRUE(TakeSnapshot(desktop.clipboard, snapshot));
        ASSERT_TRUE(desktop.StartInputWatch());
        LateCopyWatch watch(desktop);
        row.arrange(desktop);
        watch.Start(row.invalid ? ClipboardSnapshot() : std::move(snapshot), TestTarget(), desktop.clipboard.sequence,
                    row.invalid);
        ASSERT_TRUE(watch.Running());
        ASSERT_TRUE(desktop.timerRunning);
        for (int tick = 0; tick < 400 && watch.Running(); ++tick) {
            desktop.Advance(kLateTickMs);
            watch.Tick();
        }
        desktop.Advance(2000);  // what is still scheduled happens
        EXPECT_FALSE(watch.Running());
        EXPECT_FALSE(desktop.timerRunning);
        EXPECT_FALSE(desktop.watchRunning) << "the input watch ends with it";
        EXPECT_EQ(desktop.notices, row.notices);
        EXPECT_EQ(desktop.clipboard.content.size() == 1 && desktop.clipboard.content[0].bytes == kUsers[0].bytes,
                  row.usersBack);
        EXPECT_EQ(desktop.clipboard.livePrepared, 0);
    }
}

TEST(LateCopyWatch, ATimerThatCannotStartIsReported) {
    FakeDesktop desktop;
    desktop.timerStarts = false;
    ASSERT_TRUE(desktop.StartInputWatch());
    LateCopyWatch watch(desktop);
    watch.Start(ClipboardSnapshot(), TestTarget(), 1, false);
    EXPECT_FALSE(watch.Running());
    EXPECT_FALSE(desktop.watchRunning);
    EXPECT_EQ(desktop.notices, std::vector<std::u16string>{kNoticeLateWatchFailed});
}

TEST(LateCopyWatch, StopDropsTheSnapshot) {
    FakeDesktop desktop;
    desktop.clipboard.content = {{.format = kCfEnhMetafile, .metafile = 3}};
    ClipboardSnapshot snapshot;
    ASSERT_TRUE(TakeSnapshot(desktop.clipboard, snapshot));
    LateCopyWatch watch(desktop);
    watch.Start(std::move(snapshot), TestTarget(), 1, false);
    EXPECT_EQ(desktop.clipboard.liveMetafiles, 1);
    watch.Stop();
    EXPECT_EQ(desktop.clipboard.liveMetafiles, 0);
    EXPECT_FALSE(desktop.timerRunning);
}

}  // namespace
}  // namespace prm::mini::testing
