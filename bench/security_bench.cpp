#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "security/container.h"
#include "security/data_files.h"
#include "storage/data_folder.h"
#include "storage/file_system_posix.h"

// The two costs a user waits for: one save of a large snippet list (serialise, seal, open and parse again, atomic
// write to disk) and one unlock (PBKDF2 at the production count).
namespace {

using prm::expander::Snippet;
using namespace prm::security;

// 10,000 snippets with abbreviations of 4-10 letters and bodies of 20-400 units, a tenth of them Hangul. Seeded.
std::vector<Snippet> SnippetList(size_t count) {
    std::mt19937 random(7);
    auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    std::vector<Snippet> list;
    list.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        std::u16string abbreviation;
        const bool hangul = i % 10 == 0;
        for (int n = uniform(4, 10); n > 0; --n) {
            abbreviation += hangul ? static_cast<char16_t>(0xAC00 + uniform(0, 11171))
                                   : static_cast<char16_t>(u'a' + uniform(0, 25));
        }
        abbreviation += static_cast<char16_t>(u'0' + i % 10);
        std::u16string body(static_cast<size_t>(uniform(20, 400)), u'x');
        for (char16_t& unit : body) {
            unit = static_cast<char16_t>(hangul ? 0xAC00 + uniform(0, 11171) : u' ' + uniform(0, 94));
        }
        list.emplace_back(std::move(abbreviation), std::move(body), u"설명", i % 3 == 0);
    }
    return list;
}

class BenchVault : public VaultView {
public:
    bool SwitchPending() const override { return false; }
    bool IsLocked() const override { return false; }
    KeyState CurrentKeyState() const override { return state; }
    bool UnlockedKeyFor(const WrapHeader&, SecretKey&) const override { return false; }
    const KeyState* StagedKeyState() const override { return nullptr; }
    KeyState state;
};

void SaveSnippets(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "paromin-security-bench";
    std::filesystem::create_directories(folder / "data");
    prm::storage::SetExecutablePath((folder / "paromin.exe").u16string());
    prm::storage::SetDataFolderUsable(true);
    prm::storage::PosixFileSystem fs;
    BenchVault vault;
    if (state.range(1) == 1 && !CreatePasswordKeyState(u"benchmark", vault.state, kMinIterations)) {
        state.SkipWithError("no key state");
        return;
    }
    const std::vector<Snippet> list = SnippetList(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        std::u16string message;
        if (!SaveSnippetsFile(fs, vault, list, message)) {
            state.SkipWithError("save failed");
            break;
        }
    }
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(folder / "data" / "snippets.dat"));
    std::filesystem::remove_all(folder);
}
// Second argument: 0 default mode, 1 password mode (adds the check block).
BENCHMARK(SaveSnippets)->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMillisecond);

void UnlockAtProductionCount(benchmark::State& state) {
    KeyState created;
    if (!CreatePasswordKeyState(u"benchmark password", created, kProductionIterations)) {
        state.SkipWithError("no key state");
        return;
    }
    for (auto _ : state) {
        SecretKey key;
        benchmark::DoNotOptimize(UnwrapDataKey(u"benchmark password", created.wrapHeader, key));
    }
}
BENCHMARK(UnlockAtProductionCount)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
