#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "palette/palette_defaults.h"
#include "security/data_files.h"
#include "security/unlocked_key_store.h"
#include "security/vault_password.h"
#include "security/vault_state.h"
#include "security/vault_switch.h"
#include "storage/data_folder.h"
#include "storage/file_system_posix.h"

// What the user waits for in the settings window: one unlock of the password mode, and one switch of both data
// files to another key (stage, verify, journal, move, pair check), on a real folder of a realistic size: the
// default palette and 1,000 snippets with bodies of 20-2,000 units.
namespace {

using namespace prm::security;
using prm::expander::Snippet;

std::vector<Snippet> RealisticSnippets() {
    std::mt19937 random(11);
    auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    std::vector<Snippet> list;
    list.reserve(1000);
    for (size_t i = 0; i < 1000; ++i) {
        std::u16string abbreviation = u";";
        for (int n = uniform(3, 8); n > 0; --n) {
            abbreviation += static_cast<char16_t>(u'a' + uniform(0, 25));
        }
        abbreviation += static_cast<char16_t>(u'0' + i % 10);
        abbreviation += static_cast<char16_t>(u'0' + i / 10 % 10);
        abbreviation += static_cast<char16_t>(u'0' + i / 100);
        std::u16string body(static_cast<size_t>(uniform(20, 2000)), u' ');
        for (char16_t& unit : body) {
            unit = static_cast<char16_t>(i % 2 == 0 ? 0xAC00 + uniform(0, 11171) : u' ' + uniform(0, 94));
        }
        list.emplace_back(std::move(abbreviation), std::move(body), u"설명", false);
    }
    return list;
}

// A data folder in the temporary directory with both files in the password mode under `password`.
class BenchFolder {
public:
    BenchFolder() {
        folder_ = std::filesystem::temp_directory_path() / "paromin-vault-bench";
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "data");
        prm::storage::SetExecutablePath((folder_ / "paromin.exe").u16string());
        prm::storage::SetDataFolderUsable(true);
    }
    ~BenchFolder() { std::filesystem::remove_all(folder_); }

    void Seed(std::u16string_view password) {
        KeyState keyState;
        std::u16string message;
        if (!CreatePasswordKeyState(password, keyState) ||
            !WritePaletteContainer(fs, prm::storage::PalettePath(), keyState, prm::palette::MakeDefaultPalette(),
                                   message) ||
            !WriteSnippetsContainer(fs, prm::storage::SnippetsPath(), keyState, RealisticSnippets(), message)) {
            std::abort();
        }
    }

    // A vault as after a start and an unlock with `password`.
    void StartUnlocked(VaultState& vault, std::u16string_view password) {
        (void)RecoverVaultAtStart(fs, vault);
        if (Unlock(fs, vault, password) != UnlockResult::kUnlocked) {
            std::abort();
        }
    }

    prm::storage::PosixFileSystem fs;

private:
    std::filesystem::path folder_;
};

// One unlock as the password dialog does it: read the header, PBKDF2 at 600,000, unwrap, keep the key protected.
void Unlock(benchmark::State& state) {
    BenchFolder folder;
    folder.Seed(u"benchmark-password");
    for (auto _ : state) {
        UnlockedKeyStore keys;
        VaultState vault(keys);
        (void)RecoverVaultAtStart(folder.fs, vault);
        if (Unlock(folder.fs, vault, u"benchmark-password") != UnlockResult::kUnlocked) {
            state.SkipWithError("unlock failed");
        }
    }
}
BENCHMARK(Unlock)->Unit(benchmark::kMillisecond)->Iterations(5);

// One change of the password from an unlocked vault: verify the current one, create the new key state, switch.
// The key derivations dominate; SwitchOnly shows the file work alone.
void ChangePasswordUnlocked(benchmark::State& state) {
    BenchFolder folder;
    folder.Seed(u"password-0");
    UnlockedKeyStore keys;
    VaultState vault(keys);
    folder.StartUnlocked(vault, u"password-0");
    int generation = 0;
    for (auto _ : state) {
        const std::u16string current = u"password-" + std::u16string(1, static_cast<char16_t>(u'0' + generation));
        ++generation;
        const std::u16string next = u"password-" + std::u16string(1, static_cast<char16_t>(u'0' + generation));
        std::u16string message;
        if (!ChangePassword(folder.fs, vault, current, next, message)) {
            state.SkipWithError("change failed");
        }
    }
}
BENCHMARK(ChangePasswordUnlocked)->Unit(benchmark::kMillisecond)->Iterations(5);

// The switch of both files between the two modes with the target key state already made.
void SwitchOnly(benchmark::State& state) {
    BenchFolder folder;
    folder.Seed(u"benchmark-password");
    UnlockedKeyStore keys;
    VaultState vault(keys);
    folder.StartUnlocked(vault, u"benchmark-password");
    KeyState password;
    if (!CreatePasswordKeyState(u"other-password", password)) {
        std::abort();
    }
    const KeyState defaultMode;
    bool toDefault = true;
    for (auto _ : state) {
        std::u16string message;
        if (!SwitchProtection(folder.fs, vault, toDefault ? defaultMode : password, message)) {
            state.SkipWithError("switch failed");
        }
        toDefault = !toDefault;
    }
}
BENCHMARK(SwitchOnly)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
