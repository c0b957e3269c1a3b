#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

#include "expander/locked_match.h"
#include "security/check_values.h"

// Detection while locked, per keystroke: the hook digests every suffix of a key length the check block has. With
// the entries indexed by length and digest, 100,000 entries must cost about what 100 do; the ratio is printed in
// the same run (counter "ratio").
namespace {

using prm::expander::Snippet;

// Abbreviations of every length 2-12 (the same lengths at both sizes), Latin letters, a quarter of them also
// valid in Korean mode.
std::vector<Snippet> Abbreviations(size_t count) {
    std::mt19937 random(static_cast<uint32_t>(count));
    std::vector<Snippet> list;
    list.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        std::u16string abbreviation(2 + i % 11, u'a');
        for (char16_t& unit : abbreviation) {
            unit = static_cast<char16_t>(u'a' + random() % 26);
        }
        list.emplace_back(std::move(abbreviation), u"body", u"", random() % 4 == 0);
    }
    return list;
}

std::shared_ptr<const prm::expander::RuleSet> LockedSet(size_t count) {
    std::vector<uint8_t> block;
    prm::security::CheckValues values;
    if (!prm::security::BuildCheckBlock(Abbreviations(count), block) ||
        !prm::security::ParseCheckBlock(block, values)) {
        return nullptr;
    }
    return prm::expander::BuildLockedRuleSetFrom(values, {.textMatch = false, .ignoreCase = true});
}

// Histories of 40 typed units that end in no abbreviation, as nearly every keystroke does.
std::vector<std::u16string> Histories() {
    std::mt19937 random(99);
    std::vector<std::u16string> histories(256, std::u16string(40, u' '));
    for (std::u16string& text : histories) {
        for (char16_t& unit : text) {
            unit = static_cast<char16_t>(u'0' + random() % 10);
        }
    }
    return histories;
}

double NanosecondsPerKey(const prm::expander::RuleSet& set,
                         prm::expander::CheckDigester& digester,
                         const std::vector<std::u16string>& histories,
                         int rounds) {
    const auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < rounds; ++r) {
        for (const std::u16string& text : histories) {
            benchmark::DoNotOptimize(prm::expander::DetectLocked(set, digester, text, text));
        }
    }
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / (rounds * static_cast<double>(histories.size()));
}

void BM_DetectLockedLargeOverSmall(benchmark::State& state) {
    const auto large = LockedSet(100000);
    const auto small = LockedSet(100);
    prm::expander::CheckDigester largeDigester;
    prm::expander::CheckDigester smallDigester;
    if (!large || !small || !largeDigester.Start(large->salt) || !smallDigester.Start(small->salt) ||
        large->keyLengths != small->keyLengths) {
        state.SkipWithError("check blocks could not be built");
        return;
    }
    const std::vector<std::u16string> histories = Histories();
    double largeNs = 0;
    double smallNs = 0;
    for (auto _ : state) {
        // Interleaved, so a busy machine slows both alike.
        smallNs += NanosecondsPerKey(*small, smallDigester, histories, 2);
        largeNs += NanosecondsPerKey(*large, largeDigester, histories, 2);
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["ns_per_key_100000"] = largeNs / runs;
    state.counters["ns_per_key_100"] = smallNs / runs;
    state.counters["ratio"] = largeNs / smallNs;
}
BENCHMARK(BM_DetectLockedLargeOverSmall)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
