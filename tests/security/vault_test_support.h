#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "expander/snippet.h"
#include "palette/palette_model.h"
#include "security/crypto.h"
#include "security/unlocked_key_store.h"
#include "security/vault_state.h"
#include "support/memory_file_system.h"

namespace prm::security::test {

// The lowest count a file accepts; keeps every derivation in these tests to a few milliseconds.
inline constexpr uint32_t kTestIterations = kMinIterations;

inline constexpr std::u16string_view kDataFolder = u"C:\\Paromin\\data";

struct VaultContents {
    palette::PaletteData palette;
    std::vector<expander::Snippet> snippets;
};

// A palette with one edited cell and a few snippets (Hangul, mapping, line breaks), so a switch that re-serialised
// anything wrongly would show.
VaultContents SampleContents();

// Writes both data files under a fresh key state of `password` (empty: the default mode).
void SeedDataFiles(prm::test::MemoryFileSystem& fs, const VaultContents& contents, std::u16string_view password);

// Loads both files through a fresh vault unlocked with `password` (empty: default mode expected).
::testing::AssertionResult OpensTo(prm::test::MemoryFileSystem& fs,
                                   std::u16string_view password,
                                   const VaultContents& expected);

ProtectionMode ModeOnDisk(prm::test::MemoryFileSystem& fs, FileKind kind);

// A data folder in memory beside C:\Paromin\paromin.exe, usable, and a vault with its own key store.
class VaultTest : public ::testing::Test {
protected:
    VaultTest();
    ~VaultTest() override;

    prm::test::MemoryFileSystem fs;
    UnlockedKeyStore keys;
    VaultState vault{keys};
    VaultContents contents = SampleContents();
};

}  // namespace prm::security::test
