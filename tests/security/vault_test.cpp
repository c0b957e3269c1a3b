#include <gtest/gtest.h>

#include <set>

#include "palette/palette_defaults.h"
#include "security/data_files.h"
#include "security/vault_messages.h"
#include "security/vault_password.h"
#include "security/vault_switch.h"
#include "security/vault_test_support.h"
#include "storage/data_folder.h"

namespace prm::security::test {
namespace {

namespace text = vault_text;

// Files another program holds open: they can be neither removed nor replaced (a sharing violation on Windows).
class HeldFileSystem : public prm::test::MemoryFileSystem {
public:
    std::set<std::u16string> held;
    std::set<std::u16string> undeletable;  // may be written, never removed

    bool Remove(const std::u16string& path, uint32_t& error) override {
        if (held.count(path) || undeletable.count(path)) {
            error = storage::win_error::kAccessDenied;
            return false;
        }
        return MemoryFileSystem::Remove(path, error);
    }
    bool MoveReplace(const std::u16string& from, const std::u16string& to, uint32_t& error) override {
        if (held.count(from) || held.count(to)) {
            error = storage::win_error::kAccessDenied;
            return false;
        }
        return MemoryFileSystem::MoveReplace(from, to, error);
    }
};

const std::u16string kPassword = u"비밀번호123";
const std::u16string kOtherPassword = u"another-pass";

std::vector<uint8_t> Bytes(std::u16string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), reinterpret_cast<const uint8_t*>(text.data() + text.size())};
}

void WriteJournal(prm::test::MemoryFileSystem& fs) {
    fs.files[storage::VaultJournalPath()] = Bytes(u"journal");
}

// Stages a complete switch to `password` the way SwitchProtection leaves it just before the journal.
void StageSwitch(prm::test::MemoryFileSystem& fs, const VaultContents& contents, std::u16string_view password) {
    prm::test::MemoryFileSystem staging;
    staging.folders = fs.folders;
    SeedDataFiles(staging, contents, password);
    fs.files[StagedPalettePath()] = staging.files[storage::PalettePath()];
    fs.files[StagedSnippetsPath()] = staging.files[storage::SnippetsPath()];
}

using VaultStateTest = VaultTest;

TEST_F(VaultStateTest, StatusLineAndKeyStateFollowModeLockAndPending) {
    SeedDataFiles(fs, contents, kPassword);
    EXPECT_EQ(RecoverVaultAtStart(fs, vault), u"");
    EXPECT_EQ(vault.Mode(), ProtectionMode::kPassword);
    EXPECT_TRUE(vault.IsLocked());
    EXPECT_EQ(vault.StatusText(), text::kStatusLocked);
    EXPECT_EQ(vault.CurrentKeyState().dataKey, SecretKey{}) << "a locked vault hands out no key";

    ASSERT_EQ(Unlock(fs, vault, kPassword), UnlockResult::kUnlocked);
    EXPECT_FALSE(vault.IsLocked());
    EXPECT_EQ(vault.StatusText(), text::kStatusUnlocked);
    WrapHeader header;
    ProtectionMode mode;
    ASSERT_TRUE(ReadFileHeader(fs, FileKind::kSnippets, mode, header));
    const KeyState current = vault.CurrentKeyState();
    EXPECT_EQ(current.mode, ProtectionMode::kPassword);
    EXPECT_EQ(current.wrapHeader, header);
    EXPECT_NE(current.dataKey, SecretKey{});

    vault.SetSwitchPending(true);
    EXPECT_EQ(vault.StatusText(), text::kStatusPending);

    UnlockedKeyStore otherKeys;
    VaultState fresh(otherKeys);
    EXPECT_EQ(fresh.StatusText(), text::kStatusDefault);
    EXPECT_FALSE(fresh.IsLocked());
}

TEST_F(VaultStateTest, UnlockAnswersWrongPasswordUnreadableAndNothingToUnlock) {
    SeedDataFiles(fs, contents, u"");
    (void)RecoverVaultAtStart(fs, vault);
    EXPECT_EQ(Unlock(fs, vault, u"whatever"), UnlockResult::kUnlocked) << "default mode: nothing to unlock";

    SeedDataFiles(fs, contents, kPassword);
    (void)RecoverVaultAtStart(fs, vault);
    EXPECT_EQ(Unlock(fs, vault, kOtherPassword), UnlockResult::kWrongPassword);
    EXPECT_TRUE(vault.IsLocked());
    palette::PaletteData palette;
    EXPECT_EQ(LoadPaletteFile(fs, vault, palette), LoadStatus::kLocked);

    fs.files.erase(storage::SnippetsPath());
    EXPECT_EQ(Unlock(fs, vault, kPassword), UnlockResult::kUnlocked) << "palette.dat's header serves alone";
    EXPECT_EQ(LoadPaletteFile(fs, vault, palette), LoadStatus::kOk);
    EXPECT_EQ(palette, contents.palette);

    fs.files.clear();
    vault.UnlockedKeys().ForgetUnlockedKey();
    EXPECT_EQ(Unlock(fs, vault, kPassword), UnlockResult::kUnreadable);
}

TEST_F(VaultStateTest, StartWithOnlyAPasswordPaletteStartsLocked) {
    SeedDataFiles(fs, contents, kPassword);
    fs.files.erase(storage::SnippetsPath());
    keys.ForgetUnlockedKey();
    EXPECT_EQ(RecoverVaultAtStart(fs, vault), u"");
    EXPECT_EQ(vault.Mode(), ProtectionMode::kPassword);
    EXPECT_TRUE(vault.IsLocked());
    EXPECT_FALSE(vault.SwitchPending());
}

using VaultRecoveryTest = VaultTest;

TEST_F(VaultRecoveryTest, JournalPresentCompletesTheSwitchAndRemovesLeftovers) {
    SeedDataFiles(fs, contents, u"");
    StageSwitch(fs, contents, kPassword);
    WriteJournal(fs);
    const std::vector<std::u16string> leftovers = {
        storage::PalettePath() + u".tmp", storage::SnippetsPath() + u".tmp", StagedPalettePath() + u".tmp",
        StagedSnippetsPath() + u".tmp",   StagedSettingsPath() + u".tmp",    storage::VaultJournalPath() + u".tmp"};
    for (const auto& path : leftovers) {
        fs.files[path] = Bytes(u"half");
    }

    EXPECT_EQ(RecoverVaultAtStart(fs, vault), text::kRecovered);
    EXPECT_FALSE(vault.SwitchPending());
    EXPECT_TRUE(vault.IsLocked()) << "a start is never unlocked";
    EXPECT_EQ(fs.files.size(), 2u) << "only palette.dat and snippets.dat remain";
    EXPECT_TRUE(OpensTo(fs, kPassword, contents));
}

TEST_F(VaultRecoveryTest, StagedFilesWithoutJournalAreDiscardedAndOldFilesKept) {
    SeedDataFiles(fs, contents, u"");
    const auto before = fs.files;
    StageSwitch(fs, contents, kPassword);
    fs.files[StagedSettingsPath()] = Bytes(u"Version=1");

    EXPECT_EQ(RecoverVaultAtStart(fs, vault), text::kCancelled);
    EXPECT_EQ(fs.files, before);
    EXPECT_EQ(vault.Mode(), ProtectionMode::kDefault);
    EXPECT_FALSE(vault.SwitchPending());
}

TEST_F(VaultRecoveryTest, JournalThatCannotBeCompletedLeavesTheVaultPendingAndSavesRefused) {
    HeldFileSystem held;
    held.folders = fs.folders;
    SeedDataFiles(held, contents, u"");
    StageSwitch(held, contents, kPassword);
    WriteJournal(held);
    held.held.insert(storage::SnippetsPath());

    EXPECT_EQ(RecoverVaultAtStart(held, vault), text::kRecoveryFailed);
    EXPECT_TRUE(vault.SwitchPending());
    EXPECT_EQ(vault.StatusText(), text::kStatusPending);
    std::u16string message;
    EXPECT_FALSE(SaveSnippetsFile(held, vault, contents.snippets, message));
    EXPECT_EQ(message, text::kPending);
    EXPECT_FALSE(EnablePassword(held, vault, kPassword, message, kTestIterations));
    EXPECT_EQ(message, text::kPending);

    // Once the other program lets go, the next start finishes the job.
    held.held.clear();
    UnlockedKeyStore nextKeys;
    VaultState next(nextKeys);
    EXPECT_EQ(RecoverVaultAtStart(held, next), text::kRecovered);
    EXPECT_FALSE(next.SwitchPending());
    EXPECT_TRUE(OpensTo(held, kPassword, contents));
}

TEST_F(VaultRecoveryTest, UnusableFolderStartsPendingWithoutTouchingAnything) {
    SeedDataFiles(fs, contents, u"");
    StageSwitch(fs, contents, kPassword);
    WriteJournal(fs);
    const auto before = fs.files;
    storage::SetDataFolderUsable(false);

    EXPECT_EQ(RecoverVaultAtStart(fs, vault), u"");
    EXPECT_TRUE(vault.SwitchPending());
    EXPECT_EQ(fs.files, before);
    std::u16string message;
    EXPECT_FALSE(SavePaletteFile(fs, vault, contents.palette, message));
    EXPECT_EQ(message, text::kPending);
}

TEST_F(VaultRecoveryTest, PairCheckWantsBothFilesInOneModeWithOneHeader) {
    SeedDataFiles(fs, contents, kPassword);
    EXPECT_TRUE(CheckDataFilePair(fs));

    const auto passwordSnippets = fs.files[storage::SnippetsPath()];
    SeedDataFiles(fs, contents, kPassword);  // a second key: same mode, another header
    fs.files[storage::SnippetsPath()] = passwordSnippets;
    EXPECT_FALSE(CheckDataFilePair(fs));

    SeedDataFiles(fs, contents, u"");
    EXPECT_TRUE(CheckDataFilePair(fs));
    fs.files[storage::SnippetsPath()] = passwordSnippets;
    EXPECT_FALSE(CheckDataFilePair(fs)) << "mixed modes";

    SeedDataFiles(fs, contents, u"");
    fs.files[storage::PalettePath()].back() ^= 1;  // the tag
    EXPECT_FALSE(CheckDataFilePair(fs)) << "a default-mode file must open";

    SeedDataFiles(fs, contents, u"");
    fs.files[storage::PalettePath()] = fs.files[storage::SnippetsPath()];
    EXPECT_FALSE(CheckDataFilePair(fs)) << "kinds must match their names";

    fs.files.erase(storage::PalettePath());
    EXPECT_FALSE(CheckDataFilePair(fs));
}

using VaultPasswordTest = VaultTest;

TEST_F(VaultPasswordTest, EnableChecksPendingModeAndLengthInThatOrder) {
    SeedDataFiles(fs, contents, u"");
    (void)RecoverVaultAtStart(fs, vault);
    std::u16string message;
    EXPECT_FALSE(EnablePassword(fs, vault, u"12345", message, kTestIterations));
    EXPECT_EQ(message, u"비밀번호는 6자 이상이어야 합니다.");
    EXPECT_EQ(ModeOnDisk(fs, FileKind::kPalette), ProtectionMode::kDefault);

    ASSERT_TRUE(EnablePassword(fs, vault, u"123456", message, kTestIterations));
    EXPECT_EQ(vault.Mode(), ProtectionMode::kPassword);
    EXPECT_FALSE(vault.IsLocked()) << "enabling leaves the vault unlocked with the new key";
    EXPECT_TRUE(CheckDataFilePair(fs));
    EXPECT_TRUE(OpensTo(fs, u"123456", contents));
    CheckValues values;
    EXPECT_EQ(ReadCheckValues(fs, values), LoadStatus::kOk);
    EXPECT_EQ(values.entries.size(), contents.snippets.size());

    // Later saves use the new key without asking again.
    contents.snippets.pop_back();
    ASSERT_TRUE(SaveSnippetsFile(fs, vault, contents.snippets, message));
    EXPECT_TRUE(OpensTo(fs, u"123456", contents));

    EXPECT_FALSE(EnablePassword(fs, vault, u"1234567", message, kTestIterations));
    EXPECT_EQ(message, text::kAlreadyOn);
}

TEST_F(VaultPasswordTest, ChangeWithShortNewPasswordLeavesTheVaultLocked) {
    SeedDataFiles(fs, contents, kPassword);
    (void)RecoverVaultAtStart(fs, vault);
    std::u16string message;
    EXPECT_FALSE(ChangePassword(fs, vault, kPassword, u"abc", message, kTestIterations));
    EXPECT_EQ(message, u"새 비밀번호는 6자 이상이어야 합니다.");
    EXPECT_TRUE(vault.IsLocked());
}

// The password dialog's fields hold 256 characters: a longer password could be set but never typed again.
TEST_F(VaultPasswordTest, NewPasswordsLongerThanTheDialogHoldsAreRefused) {
    const std::u16string longest(kMaxPasswordLength, u'비');
    const std::u16string tooLong = longest + u"x";
    SeedDataFiles(fs, contents, u"");
    (void)RecoverVaultAtStart(fs, vault);
    const auto before = fs.files;
    std::u16string message;
    EXPECT_FALSE(EnablePassword(fs, vault, tooLong, message, kTestIterations));
    EXPECT_EQ(message, u"비밀번호는 256자 이하여야 합니다.");
    EXPECT_EQ(fs.files, before);

    ASSERT_TRUE(EnablePassword(fs, vault, longest, message, kTestIterations));
    keys.ForgetUnlockedKey();
    const auto enabled = fs.files;
    EXPECT_FALSE(ChangePassword(fs, vault, longest, tooLong, message, kTestIterations));
    EXPECT_EQ(message, u"새 비밀번호는 256자 이하여야 합니다.");
    EXPECT_TRUE(vault.IsLocked()) << "refused before the current password unlocked anything";
    EXPECT_EQ(fs.files, enabled);
    EXPECT_TRUE(OpensTo(fs, longest, contents));
}

TEST_F(VaultPasswordTest, ChangeThatFailsToStageRelocksAndKeepsTheFiles) {
    HeldFileSystem held;
    held.folders = fs.folders;
    SeedDataFiles(held, contents, kPassword);
    (void)RecoverVaultAtStart(held, vault);
    const auto before = held.files;
    held.readOnlyFolders.insert(std::u16string(kDataFolder));

    std::u16string message;
    EXPECT_FALSE(ChangePassword(held, vault, kPassword, kOtherPassword, message, kTestIterations));
    EXPECT_EQ(message.rfind(u"임시 파일을 만들 수 없습니다: ", 0), 0u);
    EXPECT_TRUE(vault.IsLocked()) << "the unlock done to verify the password is taken back";
    EXPECT_FALSE(vault.SwitchPending());
    EXPECT_EQ(held.files, before);
}

TEST_F(VaultPasswordTest, ChangeFromUnlockedStaysUnlockedWithTheNewKey) {
    SeedDataFiles(fs, contents, kPassword);
    (void)RecoverVaultAtStart(fs, vault);
    ASSERT_EQ(Unlock(fs, vault, kPassword), UnlockResult::kUnlocked);
    std::u16string message;
    EXPECT_FALSE(ChangePassword(fs, vault, kOtherPassword, u"third-password", message, kTestIterations));
    EXPECT_EQ(message, text::kWrongPassword);

    ASSERT_TRUE(ChangePassword(fs, vault, kPassword, kOtherPassword, message, kTestIterations));
    EXPECT_FALSE(vault.IsLocked());
    EXPECT_TRUE(OpensTo(fs, kOtherPassword, contents));
    UnlockedKeyStore otherKeys;
    VaultState other(otherKeys);
    ReadVaultState(fs, other);
    EXPECT_EQ(Unlock(fs, other, kPassword), UnlockResult::kWrongPassword) << "the old password is gone";
}

TEST_F(VaultPasswordTest, DisableWithWrongPasswordChangesNothing) {
    SeedDataFiles(fs, contents, kPassword);
    (void)RecoverVaultAtStart(fs, vault);
    const auto before = fs.files;
    std::u16string message;
    EXPECT_FALSE(DisablePassword(fs, vault, kOtherPassword, message));
    EXPECT_EQ(message, text::kWrongPassword);
    EXPECT_EQ(fs.files, before);
    EXPECT_TRUE(vault.IsLocked());

    ASSERT_TRUE(DisablePassword(fs, vault, kPassword, message));
    EXPECT_EQ(vault.Mode(), ProtectionMode::kDefault);
    EXPECT_FALSE(keys.HoldsKey()) << "no password key outlives the password mode";
    EXPECT_TRUE(OpensTo(fs, u"", contents));
    CheckValues values;
    EXPECT_EQ(ReadCheckValues(fs, values), LoadStatus::kMissing) << "the default mode carries no check values";

    EXPECT_FALSE(DisablePassword(fs, vault, kPassword, message));
    EXPECT_EQ(message, text::kPasswordOff);
}

TEST_F(VaultPasswordTest, VerifyReportsUnreadableFiles) {
    SeedDataFiles(fs, contents, kPassword);
    (void)RecoverVaultAtStart(fs, vault);
    fs.files.clear();
    std::u16string message;
    EXPECT_FALSE(VerifyCurrentPassword(fs, vault, kPassword, message));
    EXPECT_EQ(message, text::kCannotReadFiles);
}

using VaultSwitchTest = VaultTest;

TEST_F(VaultSwitchTest, RefusalsLeaveBothFilesAsTheyWere) {
    SeedDataFiles(fs, contents, u"");
    (void)RecoverVaultAtStart(fs, vault);
    const auto before = fs.files;
    KeyState target;
    ASSERT_TRUE(CreatePasswordKeyState(kPassword, target, kTestIterations));
    std::u16string message;

    storage::SetDataFolderUsable(false);
    EXPECT_FALSE(SwitchProtection(fs, vault, target, message));
    EXPECT_EQ(message, text::kFolderNotWritable);
    storage::SetDataFolderUsable(true);

    fs.files[storage::SnippetsPath()][40] ^= 1;
    EXPECT_FALSE(SwitchProtection(fs, vault, target, message));
    EXPECT_EQ(message, text::kCannotOpenCurrent);
    fs.files = before;

    vault.SetSwitchPending(true);
    EXPECT_FALSE(SwitchProtection(fs, vault, target, message));
    EXPECT_EQ(message, text::kPending);
    EXPECT_EQ(fs.files, before);
}

TEST_F(VaultSwitchTest, MissingFilesBecomeTheDefaultPaletteAndAnEmptyList) {
    storage::SetDataFolderUsable(true);
    (void)RecoverVaultAtStart(fs, vault);
    std::u16string message;
    ASSERT_TRUE(EnablePassword(fs, vault, kPassword, message, kTestIterations));
    EXPECT_TRUE(OpensTo(fs, kPassword, VaultContents{palette::MakeDefaultPalette(), {}}));
}

TEST_F(VaultSwitchTest, StaleRestoreSettingsAreRemovedBeforeTheJournal) {
    HeldFileSystem held;
    held.folders = fs.folders;
    SeedDataFiles(held, contents, u"");
    held.files[storage::SettingsPath()] = Bytes(u"current");
    held.files[StagedSettingsPath()] = Bytes(u"abandoned restore");
    ReadVaultState(held, vault);  // the restore was abandoned during this run

    held.held.insert(StagedSettingsPath());
    const auto before = held.files;
    KeyState target;
    ASSERT_TRUE(CreatePasswordKeyState(kPassword, target, kTestIterations));
    std::u16string message;
    EXPECT_FALSE(SwitchProtection(held, vault, target, message));
    EXPECT_EQ(message.rfind(text::kStaleSettingsPrefix, 0), 0u);
    EXPECT_TRUE(message.ends_with(text::kUnchangedSuffix));
    EXPECT_EQ(held.files, before) << "refused before anything was staged";

    held.held.clear();
    ASSERT_TRUE(SwitchProtection(held, vault, target, message));
    EXPECT_EQ(held.files[storage::SettingsPath()], Bytes(u"current")) << "the abandoned settings never went in";
    EXPECT_FALSE(held.files.count(StagedSettingsPath()));
}

TEST_F(VaultSwitchTest, JournalThatCannotBeRemovedKeepsTheSwitchPendingUntilTheNextStart) {
    HeldFileSystem held;
    held.folders = fs.folders;
    SeedDataFiles(held, contents, u"");
    (void)RecoverVaultAtStart(held, vault);
    held.undeletable.insert(storage::VaultJournalPath());
    std::u16string message;
    EXPECT_FALSE(EnablePassword(held, vault, kPassword, message, kTestIterations));
    EXPECT_EQ(message, text::kPending);
    EXPECT_TRUE(vault.SwitchPending());

    // The files already moved open with the staged key during this run.
    VaultContents loaded;
    EXPECT_EQ(LoadSnippetsFile(held, vault, loaded.snippets), LoadStatus::kOk);
    EXPECT_EQ(loaded.snippets, contents.snippets);

    held.undeletable.clear();
    UnlockedKeyStore nextKeys;
    VaultState next(nextKeys);
    EXPECT_EQ(RecoverVaultAtStart(held, next), text::kRecovered);
    EXPECT_TRUE(OpensTo(held, kPassword, contents));
}

}  // namespace
}  // namespace prm::security::test
