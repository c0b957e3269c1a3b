#include <benchmark/benchmark.h>

#include <map>
#include <random>

#include "expander/matcher.h"
#include "expander/rules.h"

// Rule-set building and per-keystroke matching at the sizes users keep (thousands of snippets) up to what the
// payload admits (100,000).
namespace {

using prm::expander::Snippet;

constexpr std::u16string_view kLatin = u"abcdefghijklmnopqrstuvwxyz";
constexpr std::u16string_view kLead = u";@#/.";

// Abbreviations of 2–12 units, a tenth of them Hangul, some with a leading symbol or digits; bodies of 20–2,000
// units. Seeded, so every run measures the same list.
const std::vector<Snippet>& RealisticList(size_t count) {
    static std::map<size_t, std::vector<Snippet>> cache;
    auto [it, added] = cache.try_emplace(count);
    if (!added) {
        return it->second;
    }
    std::mt19937 random(static_cast<uint32_t>(count));
    auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    std::vector<Snippet>& list = it->second;
    list.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        std::u16string abbreviation;
        if (uniform(0, 9) == 0) {
            const int syllables = uniform(2, 6);
            for (int s = 0; s < syllables; ++s) {
                abbreviation.push_back(static_cast<char16_t>(uniform(0xAC00, 0xD7A3)));
            }
        } else {
            const int length = uniform(2, 12);
            if (uniform(0, 7) == 0) {
                abbreviation.push_back(kLead[uniform(0, static_cast<int>(kLead.size()) - 1)]);
            }
            while (static_cast<int>(abbreviation.size()) < length) {
                abbreviation.push_back(uniform(0, 11) == 0 ? static_cast<char16_t>(u'0' + uniform(0, 9))
                                                           : kLatin[uniform(0, 25)]);
            }
        }
        std::u16string body(static_cast<size_t>(uniform(20, 2000)), u' ');
        for (char16_t& unit : body) {
            unit = uniform(0, 3) == 0 ? static_cast<char16_t>(uniform(0xAC00, 0xD7A3)) : kLatin[uniform(0, 25)];
        }
        list.emplace_back(std::move(abbreviation), std::move(body), u"", uniform(0, 3) == 0);
    }
    return list;
}

// From an immutable snapshot of the list, which the set shares: forms, conflicts, rules and the match index.
void BM_BuildRuleSet(benchmark::State& state) {
    const auto snapshot =
        std::make_shared<const std::vector<Snippet>>(RealisticList(static_cast<size_t>(state.range(0))));
    for (auto _ : state) {
        auto set = prm::expander::BuildRuleSet(snapshot, {.textMatch = false, .ignoreCase = true});
        benchmark::DoNotOptimize(set);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildRuleSet)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same with a copy of every snippet (bodies included) taken into the set, and wiped again when it is freed.
void BM_BuildRuleSetCopying(benchmark::State& state) {
    const std::vector<Snippet>& list = RealisticList(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        auto set = prm::expander::BuildRuleSet(list, {.textMatch = false, .ignoreCase = true});
        benchmark::DoNotOptimize(set);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildRuleSetCopying)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

struct History {
    std::u16string text;
    std::u16string keys;
};

// Full 128-unit histories: even ones end with a rule's key (the keystroke completes an abbreviation), odd ones
// with a unit that completes none.
std::vector<History> Histories(const prm::expander::RuleSet& set, size_t count) {
    std::mt19937 random(7);
    auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    constexpr std::u16string_view kEndings = u"abcdefghijklmnopqrstuvwxyz0123456789,.!? 가나다";
    std::vector<History> histories;
    while (histories.size() < count) {
        std::u16string text(128, u' ');
        for (char16_t& unit : text) {
            unit = kLatin[uniform(0, 25)];
        }
        const bool complete = histories.size() % 2 == 0;
        if (complete) {
            const std::u16string& key = set.rules[uniform(0, static_cast<int>(set.rules.size()) - 1)].key;
            text.replace(text.size() - key.size(), key.size(), key);
        } else {
            text.back() = kEndings[uniform(0, static_cast<int>(kEndings.size()) - 1)];
        }
        if (prm::expander::MatchRules(set, text, text).Matched() == complete) {
            histories.push_back({text, text});
        }
    }
    return histories;
}

void BM_MatchRules(benchmark::State& state) {
    const auto set = prm::expander::BuildRuleSet(RealisticList(static_cast<size_t>(state.range(0))),
                                                 {.textMatch = false, .ignoreCase = true});
    const std::vector<History> histories = Histories(*set, 4096);
    size_t i = 0;
    for (auto _ : state) {
        const History& h = histories[i++ & 4095];
        benchmark::DoNotOptimize(prm::expander::MatchRules(*set, h.text, h.keys));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MatchRules)->Arg(100)->Arg(100000);

}  // namespace
