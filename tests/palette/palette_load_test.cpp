#include "palette/palette_load.h"

#include <gtest/gtest.h>

#include "palette/palette_defaults.h"
#include "palette_print.h"
#include "security/data_files.h"
#include "security/vault_password.h"
#include "security/vault_switch.h"
#include "security/vault_test_support.h"
#include "storage/data_folder.h"

namespace prm::palette {
namespace {

using security::test::VaultTest;

const std::u16string kPassword = u"비밀번호123";

// Answers the load's questions from a script and records what it was asked.
class ScriptedPrompts : public PaletteLoadPrompts {
public:
    std::function<bool()> unlock = [] { return false; };
    bool archiveAnswer = true;

    int unlockAsked = 0;
    int refreshes = 0;
    int damagedAsked = 0;
    int settingsSaves = 0;
    std::u16string archivedPath;
    bool archiveFailedReported = false;

    bool AskUnlock() override {
        ++unlockAsked;
        return unlock();
    }
    void RefreshAfterUnlock() override { ++refreshes; }
    bool AskArchiveDamaged() override {
        ++damagedAsked;
        return archiveAnswer;
    }
    void ReportArchived(const std::u16string& newPath) override { archivedPath = newPath; }
    void ReportArchiveFailed() override { archiveFailedReported = true; }
    void SaveSettings() override { ++settingsSaves; }
};

// Moving files fails, as when another program holds the damaged file open.
class NoMoveFileSystem : public prm::test::MemoryFileSystem {
public:
    bool MoveNoReplace(const std::u16string&, const std::u16string&, uint32_t& error) override {
        error = storage::win_error::kAccessDenied;
        return false;
    }
};

class PaletteLoadTest : public VaultTest {
protected:
    bool Load(storage::FileSystem& files) { return LoadPalette(files, vault, settings, state, prompts); }
    bool Load() { return Load(fs); }

    void SeedPalette(const PaletteData& palette) {
        std::u16string message;
        ASSERT_TRUE(security::WritePaletteContainer(fs, storage::PalettePath(), {}, palette, message));
    }

    storage::AppSettings settings;
    PaletteState state;
    ScriptedPrompts prompts;
};

TEST_F(PaletteLoadTest, MissingFileGivesDefaultsAndSettlesTheMigrationFlag) {
    ASSERT_TRUE(Load());
    EXPECT_EQ(state.data, MakeDefaultPalette());
    EXPECT_TRUE(state.loaded);
    EXPECT_FALSE(state.readOnly);
    EXPECT_TRUE(settings.symbolSpacesTrimmed);
    EXPECT_EQ(prompts.settingsSaves, 1);
    EXPECT_EQ(prompts.damagedAsked, 0);
    EXPECT_TRUE(fs.files.empty()) << "nothing is written until the first edit";

    // Once settled, a later load saves no settings again.
    state = {};
    ASSERT_TRUE(Load());
    EXPECT_EQ(prompts.settingsSaves, 1);
}

TEST_F(PaletteLoadTest, SavedPaletteLoadsAndClearsReadOnly) {
    SeedPalette(contents.palette);
    settings.symbolSpacesTrimmed = true;
    state.readOnly = true;
    ASSERT_TRUE(Load());
    EXPECT_EQ(state.data, contents.palette);
    EXPECT_TRUE(state.loaded);
    EXPECT_FALSE(state.readOnly);
    EXPECT_EQ(prompts.settingsSaves, 0);
}

TEST_F(PaletteLoadTest, DamagedFileIsArchivedOnYesAndNeverOverwritten) {
    SeedPalette(contents.palette);
    const std::vector<uint8_t> original = [&] {
        auto bytes = fs.files[storage::PalettePath()];
        bytes[bytes.size() / 2] ^= 0x40;
        return bytes;
    }();
    fs.files[storage::PalettePath()] = original;

    ASSERT_TRUE(Load());
    EXPECT_EQ(prompts.damagedAsked, 1);
    EXPECT_EQ(state.data, MakeDefaultPalette());
    EXPECT_FALSE(state.readOnly);
    EXPECT_EQ(prompts.archivedPath, storage::PalettePath() + u".broken-20261216-090507");
    EXPECT_EQ(fs.files.count(storage::PalettePath()), 0u);
    EXPECT_EQ(fs.files[prompts.archivedPath], original);
}

TEST_F(PaletteLoadTest, DamagedFileKeptInPlaceOpensReadOnly) {
    fs.files[storage::PalettePath()] = {'P', 'R', 'M', '2', 0, 1, 2};
    const auto original = fs.files[storage::PalettePath()];

    prompts.archiveAnswer = false;
    ASSERT_TRUE(Load());
    EXPECT_TRUE(state.readOnly);
    EXPECT_EQ(state.data, MakeDefaultPalette());
    EXPECT_EQ(fs.files[storage::PalettePath()], original);
    EXPECT_EQ(fs.files.size(), 1u);

    NoMoveFileSystem held;
    held.folders = fs.folders;
    held.files = fs.files;
    prompts.archiveAnswer = true;
    state = {};
    ASSERT_TRUE(Load(held));
    EXPECT_TRUE(prompts.archiveFailedReported);
    EXPECT_TRUE(state.readOnly) << "a file that could not be moved aside must not be written over";
    EXPECT_EQ(held.files[storage::PalettePath()], original);
}

TEST_F(PaletteLoadTest, LockedVaultAsksFirstAndOpensNothingWhenCancelled) {
    SeedDataFiles(fs, contents, kPassword);
    ASSERT_EQ(security::RecoverVaultAtStart(fs, vault), u"");
    ASSERT_TRUE(vault.IsLocked());

    EXPECT_FALSE(Load());
    EXPECT_EQ(prompts.unlockAsked, 1);
    EXPECT_FALSE(state.loaded);

    // The dialog unlocks; the palette then loads from the protected file.
    prompts.unlock = [&] { return security::Unlock(fs, vault, kPassword) == security::UnlockResult::kUnlocked; };
    settings.symbolSpacesTrimmed = true;
    ASSERT_TRUE(Load());
    EXPECT_EQ(prompts.unlockAsked, 2);
    EXPECT_EQ(prompts.refreshes, 1);
    EXPECT_EQ(state.data, contents.palette);
}

TEST_F(PaletteLoadTest, PaddedArrowsAreTrimmedOnceAndOnlyWhenSaved) {
    PaletteData padded = MakeDefaultPalette();
    padded.categories[0].items = SpacePaddedSymbolList();
    padded.categories[0].items[45] = PaletteItem::Text(u" 내 화살표 ");  // changed by the user: kept
    SeedPalette(padded);

    // The save of the trimmed palette fails: nothing changes, the flag stays, and the next load tries again.
    storage::SetDataFolderUsable(false);
    ASSERT_TRUE(Load());
    EXPECT_EQ(state.data, padded);
    EXPECT_FALSE(settings.symbolSpacesTrimmed);
    EXPECT_EQ(prompts.settingsSaves, 0);

    storage::SetDataFolderUsable(true);
    state = {};
    ASSERT_TRUE(Load());
    EXPECT_TRUE(settings.symbolSpacesTrimmed);
    EXPECT_EQ(prompts.settingsSaves, 1);
    EXPECT_EQ(state.data.categories[0].items[44], PaletteItem::Text(u"↱"));
    EXPECT_EQ(state.data.categories[0].items[45], PaletteItem::Text(u" 내 화살표 "));
    PaletteData onDisk;
    ASSERT_EQ(security::LoadPaletteFile(fs, vault, onDisk), security::LoadStatus::kOk);
    EXPECT_EQ(onDisk, state.data);
}

}  // namespace
}  // namespace prm::palette
