#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "expander/monitor.h"
#include "expander/rules.h"

// The key handler's cost per keystroke, as the keyboard hook pays it: the monitor with 10,000 snippets, fed key
// downs and ups of text that never completes an abbreviation, through a platform whose answers cost nothing.
// Percentiles come from timing every call.
namespace {

using namespace prm::expander;

class StillPlatform final : public MonitorPlatform {
public:
    uint64_t NowMs() override { return 0; }
    WindowId Foreground() override { return 1; }
    bool BelongsToThisProcess(WindowId) override { return false; }
    KeyTarget ForegroundTarget() override { return {1, 2, 3, 4}; }
    WindowId FocusOfThread(uint32_t) override { return 2; }
    bool SameField(WindowId a, WindowId b) override { return a == b; }
    std::u16string ClassName(WindowId) override { return u"Edit"; }
    bool IsPasswordEdit(WindowId) override { return false; }
    Modifiers PhysicalModifiers() override { return {}; }
    bool CapsLockOn() override { return false; }
    int Translate(uint32_t vk, uint32_t, const Modifiers&, bool, uint32_t, std::u16string& out) override {
        out.assign(1, static_cast<char16_t>(vk == ' ' ? u' ' : vk + 32));
        return 1;
    }
    bool IsElevated(uint32_t) override { return false; }
    size_t SendInput(std::span<const InputEvent> inputs) override { return inputs.size(); }
    std::vector<uint16_t> FlushDeferredSends() override { return {}; }
    void SetHoldTimer(bool) override {}
    void Enqueue(Request) override { ++requests; }
    bool PostRedeliver(RedeliverJob&) override { return true; }
    void PostNotice(ExpanderNotice) override {}
    int requests = 0;
};

std::vector<Snippet> TenThousand() {
    std::mt19937 random(10000);
    std::vector<Snippet> list;
    for (int i = 0; i < 10000; ++i) {
        std::u16string abbreviation = u";";  // never typed below, so no keystroke completes one
        const int length = std::uniform_int_distribution<int>(2, 10)(random);
        for (int k = 0; k < length; ++k) {
            abbreviation.push_back(static_cast<char16_t>(u'a' + std::uniform_int_distribution<int>(0, 25)(random)));
        }
        list.emplace_back(abbreviation, u"body of the snippet");
    }
    return list;
}

void BM_KeyHandlerPerKeystroke(benchmark::State& state) {
    StillPlatform platform;
    ExpanderShared shared;
    shared.tag.value = 0x1234;
    Monitor monitor(platform, shared);
    monitor.OnRuleSet(BuildRuleSet(TenThousand(), RuleOptions{}));
    std::mt19937 random(1);
    std::vector<uint32_t> keys(4096);
    for (uint32_t& key : keys) {
        const int pick = std::uniform_int_distribution<int>(0, 26)(random);
        key = pick == 26 ? ' ' : 'A' + pick;
    }
    std::vector<double> nanos;
    nanos.reserve(1 << 20);
    size_t i = 0;
    for (auto _ : state) {
        const uint32_t vk = keys[i++ % keys.size()];
        const auto begin = std::chrono::steady_clock::now();
        const bool downSwallowed = monitor.OnKey(KeyEvent{vk, 0, 0, 0});
        const bool upSwallowed = monitor.OnKey(KeyEvent{vk, 0, kHookUp, 0});
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(downSwallowed);
        benchmark::DoNotOptimize(upSwallowed);
        if (nanos.size() < nanos.capacity()) {
            nanos.push_back(std::chrono::duration<double, std::nano>(end - begin).count());
        }
    }
    std::sort(nanos.begin(), nanos.end());
    auto percentile = [&](double p) {
        return nanos.empty() ? 0.0 : nanos[static_cast<size_t>(p * (nanos.size() - 1))];
    };
    state.counters["p50_us"] = percentile(0.50) / 1000.0;
    state.counters["p99_us"] = percentile(0.99) / 1000.0;
    state.counters["max_us"] = nanos.empty() ? 0.0 : nanos.back() / 1000.0;
    state.counters["requests"] = platform.requests;
}
BENCHMARK(BM_KeyHandlerPerKeystroke);

}  // namespace
