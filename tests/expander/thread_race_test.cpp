// The monitor and the worker on real threads. Each side drives its own fake desktop; what they share is what the
// real threads share (the request's state, a run's queue). The test command also runs these under
// ThreadSanitizer (preset host-tsan).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "expander/expander_run.h"
#include "expander/fake_system.h"
#include "locked_sets.h"

namespace prm::expander::testing {
namespace {

constexpr WindowId kField = 1;

void PrepareDesktop(FakeSystem& system, std::u16string_view text, std::u16string className = u"Edit") {
    FakeField& field = system.AddField(kField, std::move(className));
    field.text = text;
    field.caret = field.text.size();
    system.Focus(kField);
}

// A request for "abc" as the monitor makes it, its c swallowed; the monitor stays holding.
Request TypeAbbreviation(FakeSystem& monitorSide) {
    monitorSide.Type(u"abc");
    Request request = std::move(monitorSide.Queue().front());
    monitorSide.Queue().clear();
    return request;
}

template <typename Condition>
bool WaitFor(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

void Spin(uint32_t rounds) {
    for (volatile uint32_t i = 0; i < rounds; i = i + 1) {
    }
}

TEST(ThreadRace, TheHoldTimerAndTheWorkerDeliverTheSwallowedKeyExactlyOnce) {
    // When the timer fires: before the 15 s force (an unclaimed request is closed), after it (a claimed one is
    // closed too) and after the 30 s abort of a request stuck writing. The field is replaced by messages (an edit
    // control) or by keystrokes (a console).
    const uint64_t timerAfterMs[] = {4500, 15500, 30500};
    const char16_t* const classNames[] = {u"Edit", u"ConsoleWindowClass"};
    uint32_t random = 12345;
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const std::u16string className = classNames[(round / 3) % 2];
        FakeSystem monitorSide;
        PrepareDesktop(monitorSide, u"", className);
        monitorSide.InstallSnippets({Snippet(u"abc", u"xy")});
        Request request = TypeAbbreviation(monitorSide);
        const uint16_t seq = request.seq;
        FakeSystem workerSide;
        PrepareDesktop(workerSide, u"ab", className);
        monitorSide.now += timerAfterMs[round % 3];

        // One side leads; the other starts a varying moment after the leader did, whenever the scheduler lets
        // either of them run.
        random = random * 1103515245u + 12345u;
        const bool monitorLeads = ((random >> 16) & 1) != 0;
        const uint32_t headStart = (random >> 8) % 6000;
        std::atomic<bool> monitorStarted{false};
        std::atomic<bool> workerStarted{false};
        std::thread monitorThread([&] {
            if (!monitorLeads) {
                (void)WaitFor([&] { return workerStarted.load(); });
                Spin(headStart);
            }
            monitorStarted.store(true);
            monitorSide.monitor().OnHoldTimer();
            monitorSide.Pump();
        });
        std::thread workerThread([&] {
            if (monitorLeads) {
                (void)WaitFor([&] { return monitorStarted.load(); });
                Spin(headStart);
            }
            workerStarted.store(true);
            workerSide.engine().Process(request);
            workerSide.Pump();
        });
        monitorThread.join();
        workerThread.join();
        // The worker's end marker reached its own desktop: tell the monitor, as the marker would.
        monitorSide.monitor().OnRequestDone(seq);
        monitorSide.Pump();

        const std::u16string& delivered = monitorSide.Field(kField).text;
        const std::u16string& written = workerSide.Field(kField).text;
        ASSERT_TRUE(delivered == u"ab" || delivered == u"abc") << "c-up is replayed, the key at most once";
        ASSERT_TRUE(written == u"ab" || written == u"abc" || written == u"xy");
        const int arrivals = (delivered == u"abc" ? 1 : 0) + (written != u"ab" ? 1 : 0);
        ASSERT_EQ(arrivals, 1) << "monitor side: " << delivered.size() << " units, worker side: " << written.size();
        ASSERT_FALSE(monitorSide.monitor().Holding());
    }
}

TEST(ThreadRace, AWorkerLeftBehindByAStopNeverServesTheNextRun) {
    FakeSystem monitorSide;
    PrepareDesktop(monitorSide, u"");
    monitorSide.InstallSnippets({Snippet(u"abc", u"x\ny")});
    auto firstRun = std::make_shared<ExpanderRun>();
    firstRun->shared.tag.value = 0x11111111;
    FakeSystem stuckDesktop;
    PrepareDesktop(stuckDesktop, u"ab");
    std::atomic<bool> stuck{false};
    std::atomic<bool> release{false};
    // The target keeps the worker waiting far longer than a stop waits for it.
    stuckDesktop.onSleep = [&] {
        stuck.store(true);
        (void)WaitFor([&] { return release.load(); });
    };
    Engine stuckEngine(stuckDesktop, firstRun->shared);
    Request first = TypeAbbreviation(monitorSide);
    monitorSide.monitor().OnRequestDone(first.seq);  // this side's monitor moves on at once
    EnqueueRequest(*firstRun, std::move(first));
    std::thread stuckWorker([&] { ServeRequests(*firstRun, stuckEngine); });
    ASSERT_TRUE(WaitFor([&] { return stuck.load(); }));

    // The stop gives up on the worker; the expander starts again at once with a run of its own.
    firstRun->queue.Quit();
    EXPECT_FALSE(firstRun->workerFinished.load());
    auto secondRun = std::make_shared<ExpanderRun>();
    secondRun->shared.tag.value = 0x22222222;
    FakeSystem freshDesktop;
    PrepareDesktop(freshDesktop, u"");
    Engine freshEngine(freshDesktop, secondRun->shared);
    std::thread freshWorker([&] { ServeRequests(*secondRun, freshEngine); });
    constexpr int kRequests = 20;
    std::vector<std::shared_ptr<ReqState>> states;
    for (int i = 0; i < kRequests; ++i) {
        Request request = TypeAbbreviation(monitorSide);
        states.push_back(request.reqState);
        monitorSide.monitor().OnRequestDone(request.seq);
        EnqueueRequest(*secondRun, std::move(request));
        if (i == kRequests / 2) {
            release.store(true);  // the old worker comes back in the middle of the new run
        }
    }
    EXPECT_TRUE(WaitFor([&] { return firstRun->workerFinished.load(); }));
    stuckWorker.join();
    EXPECT_TRUE(WaitFor([&] {
        return std::all_of(states.begin(), states.end(),
                           [](const auto& state) { return state->Phase() == ReqPhase::kDone; });
    }));
    secondRun->queue.Quit();
    freshWorker.join();

    auto endMarkers = [](const FakeSystem& desktop, uint32_t tag) {
        int count = 0;
        for (const std::vector<InputEvent>& call : desktop.sent) {
            for (const InputEvent& input : call) {
                const bool marker = InputTag::KindOf(input.extra) == TagKind::kRequestEnd;
                count += marker && static_cast<uint32_t>(input.extra >> 32) == tag ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_EQ(endMarkers(stuckDesktop, 0x11111111), 1) << "the old worker finished its own request only";
    EXPECT_EQ(endMarkers(stuckDesktop, 0x22222222), 0);
    EXPECT_EQ(endMarkers(freshDesktop, 0x22222222), kRequests);
}

TEST(ThreadRace, TheHoldHandshakeEndsWithBothSidesAgreeing) {
    // The worker asks to hold while the monitor answers soon, late (after the worker gave up) or after the user
    // typed on. Whatever the timing, the worker owns a hold exactly when the monitor holds for it.
    uint32_t random = 777;
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        FakeSystem system;
        PrepareDesktop(system, u"abc");
        system.InstallSnippets({Snippet(u"abc", u"xy")}, {.textMatch = true, .ignoreCase = true});
        system.answerHoldRequests = false;  // the monitor thread below answers
        random = random * 1103515245u + 12345u;
        const bool late = round % 40 == 7;
        const bool typedOn = ((random >> 16) & 3) == 0;
        const uint32_t delay = (random >> 4) % 20000;
        const uint32_t expected = system.shared().inputCounter.load();
        std::atomic<bool> asked{false};
        Request request;
        uint16_t seq = 0;
        std::thread worker([&] {
            asked.store(true);
            seq = system.engine().RequestHold(request, expected);
        });
        std::thread monitor([&] {
            (void)WaitFor([&] { return asked.load(); });
            if (late) {
                std::this_thread::sleep_for(std::chrono::milliseconds(350));
            } else {
                Spin(delay);
            }
            if (typedOn) {
                system.shared().inputCounter.fetch_add(1);
            }
            system.monitor().OnHoldRequest(expected);
        });
        worker.join();
        monitor.join();
        if (seq != 0) {
            EXPECT_FALSE(typedOn);
            EXPECT_TRUE(system.monitor().Holding());
            EXPECT_EQ(system.monitor().CurrentReqState(), request.reqState);
            EXPECT_EQ(request.reqState->seq, seq);
        } else {
            EXPECT_FALSE(system.monitor().Holding()) << "a hold nobody owns would hold the user's keys for 4 s";
            EXPECT_EQ(request.reqState, nullptr);
        }
        if (late) {
            EXPECT_EQ(seq, 0);
        }
    }
}

TEST(ThreadRace, TheMonitorAndTheWorkerDigestWithKeysOfTheirOwnOverOneLockedSet) {
    // The locked set is shared and immutable; each thread keys its own digests. Both must find the same entries
    // while the other hashes at the same time.
    const std::vector<Snippet> list = {Snippet(u"qsig", u"1"), Snippet(u"감사", u"2"), Snippet(u"bc", u"3")};
    const auto set = LockedSetOf(list);
    ASSERT_TRUE(set);
    std::atomic<int> monitorHits{0};
    std::atomic<int> workerHits{0};
    std::thread monitor([&] {
        CheckDigester digester;
        ASSERT_TRUE(digester.Start(set->salt));
        for (int i = 0; i < 2000; ++i) {
            monitorHits += DetectLocked(*set, digester, u"say qsig", u"say qsig").englishEntry == 0;
        }
    });
    std::thread worker([&] {
        CheckDigester digester;
        ASSERT_TRUE(digester.EnsureFor(set->salt));
        for (int i = 0; i < 2000; ++i) {
            workerHits += FindCheckAtEnd(*set, digester, u"참 감사").entry == 1;
        }
    });
    monitor.join();
    worker.join();
    EXPECT_EQ(monitorHits.load(), 2000);
    EXPECT_EQ(workerHits.load(), 2000);
}

}  // namespace
}  // namespace prm::expander::testing
