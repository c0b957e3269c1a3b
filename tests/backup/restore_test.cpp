#include "backup/restore.h"

#include <gtest/gtest.h>

#include <string>

#include "backup/backup_file.h"
#include "backup/backup_test_support.h"
#include "backup/backup_texts.h"
#include "palette/palette_payload.h"
#include "security/data_files.h"
#include "security/vault_messages.h"
#include "security/vault_password.h"
#include "security/vault_switch.h"
#include "storage/data_folder.h"
#include "storage/settings.h"
#include "support/faulty_file_system.h"

namespace prm::backup::test {
namespace {

using security::test::OpensTo;

// The state a backup is taken in, and the different state it is restored over.
class RestoreTest : public BackupTest {
protected:
    // Backs up the sample folder (under `backupPassword`, or the default mode), then changes every part of it:
    // other snippets, an edited palette, other settings, and the protection `currentPassword`. The vault is left as
    // after a start (locked in the password mode).
    std::vector<uint8_t> BackupThenChange(std::u16string_view backupPassword, std::u16string_view currentPassword) {
        Seed(backupPassword);
        backedUp_ = contents;
        std::vector<uint8_t> file = Backup();
        backedUpSettings_ = storage::SerializeSettings(SampleSettings());

        fs.files.clear();
        keys.ForgetUnlockedKey();
        contents.snippets = {{u"new1", u"바뀐 본문"}};
        contents.palette.categories[1].items.push_back(palette::PaletteItem::Text(u"추가"));
        storage::AppSettings changed;
        changed.trayStart = false;
        Seed(currentPassword, changed);
        (void)security::RecoverVaultAtStart(fs, vault);
        return file;
    }

    VaultContents backedUp_;
    std::vector<uint8_t> backedUpSettings_;
};

TEST_F(RestoreTest, ADefaultBackupRestoresEverythingAndTurnsTheProtectionOff) {
    for (const std::u16string& current : {std::u16string(), kLaterPassword}) {
        SCOPED_TRACE(current.empty() ? "over the default mode" : "over the password mode");
        fs.files.clear();
        const std::vector<uint8_t> file = BackupThenChange(u"", current);
        std::u16string message;
        ASSERT_TRUE(ApplyRestore(fs, vault, file, u"", message)) << std::string(message.begin(), message.end());
        EXPECT_EQ(vault.Mode(), security::ProtectionMode::kDefault);
        EXPECT_FALSE(vault.SwitchPending());
        EXPECT_TRUE(OpensTo(fs, u"", backedUp_));
        EXPECT_EQ(SettingsOnDisk(), backedUpSettings_);
        EXPECT_EQ(fs.files.size(), 3u) << "no journal, no staged file";
    }
}

// A password backup brings back the password of its day, and the vault is unlocked with it for the rest of the run.
TEST_F(RestoreTest, APasswordBackupRestoresOnlyWithItsOwnPasswordAndLeavesTheVaultUnlocked) {
    const std::vector<uint8_t> file = BackupThenChange(kPassword, kLaterPassword);
    const auto before = fs.files;
    std::u16string message;
    EXPECT_FALSE(ApplyRestore(fs, vault, file, kLaterPassword, message));
    EXPECT_EQ(message, text::kRestoreCannotOpen);
    EXPECT_EQ(fs.files, before);

    ASSERT_TRUE(ApplyRestore(fs, vault, file, kPassword, message));
    EXPECT_EQ(vault.Mode(), security::ProtectionMode::kPassword);
    EXPECT_FALSE(vault.IsLocked());
    EXPECT_TRUE(OpensTo(fs, kPassword, backedUp_));
    EXPECT_EQ(SettingsOnDisk(), backedUpSettings_);
    palette::PaletteData loaded;
    EXPECT_EQ(security::LoadPaletteFile(fs, vault, loaded), security::LoadStatus::kOk);
    security::CheckValues values;
    ASSERT_EQ(security::ReadCheckValues(fs, values), security::LoadStatus::kOk);
    EXPECT_EQ(values.entries.size(), backedUp_.snippets.size()) << "check values rebuilt for the locked expander";
}

// The backup's settings text passes through the parser and the writer: keys this program does not know, repeated
// keys and another order do not survive the restore.
TEST_F(RestoreTest, RestoredSettingsHoldOnlyKnownKeysInTheWritersOrder) {
    Seed(u"");
    std::vector<uint8_t> palettePayload;
    ASSERT_TRUE(palette::SerializePalette(contents.palette, palettePayload));
    const std::string text =
        "\xEF\xBB\xBFUnknown=1\r\nTrayStart=0\r\nVersion=9\r\nLastCategory=5\r\nPaletteX = 100\r\nLastCategory=6\n";
    const std::vector<uint8_t> settings(text.begin(), text.end());
    const std::vector<uint8_t> snippets = {'S', 'N', 'P', '2', 0, 0, 0, 0};
    const std::vector<uint8_t> file = Sealed({kTime, u"1.4.12", settings, palettePayload, snippets}, {});
    std::u16string message;
    ASSERT_TRUE(ApplyRestore(fs, vault, file, u"", message));
    storage::AppSettings expected;
    expected.trayStart = false;
    expected.lastCategory = 6;
    EXPECT_EQ(SettingsOnDisk(), storage::SerializeSettings(expected));
}

TEST_F(RestoreTest, RefusalsLeaveEveryFileAsItWas) {
    const std::vector<uint8_t> good = BackupThenChange(u"", u"");
    std::vector<uint8_t> tampered = good;
    tampered[tampered.size() / 2] ^= 1;
    std::vector<uint8_t> damagedPayload;
    {
        std::vector<uint8_t> palettePayload;
        ASSERT_TRUE(palette::SerializePalette(contents.palette, palettePayload));
        const std::vector<uint8_t> snippets = {'S', 'N', 'P', '2', 1, 0, 0, 0};
        damagedPayload = Sealed({kTime, u"1.4.12", storage::SerializeSettings({}), palettePayload, snippets}, {});
    }
    const auto before = fs.files;
    struct Row {
        const char* name;
        const std::vector<uint8_t>* file;
        bool pending;
        bool folderUsable;
        std::u16string_view message;
    };
    const std::vector<uint8_t> empty;
    const Row rows[] = {
        {"switch pending", &good, true, true, security::vault_text::kPending},
        {"folder not writable", &good, false, false, text::kRestoreFolderUnusable},
        {"empty file", &empty, false, true, text::kRestoreCannotOpen},
        {"tampered", &tampered, false, true, text::kRestoreCannotOpen},
        {"invalid payload", &damagedPayload, false, true, text::kRestoreDamaged},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        vault.SetSwitchPending(row.pending);
        storage::SetDataFolderUsable(row.folderUsable);
        std::u16string message;
        EXPECT_FALSE(ApplyRestore(fs, vault, *row.file, u"", message));
        EXPECT_EQ(message, row.message);
        EXPECT_EQ(fs.files, before);
        vault.SetSwitchPending(false);
        storage::SetDataFolderUsable(true);
    }
}

// A restore is interrupted at each of its file operations in turn, by a "crash" (that operation and all later
// ones fail) or one lone failure. After the next start palette.dat, snippets.dat and settings.ini are either all
// as they were or all restored, in one mode, with the notice that says which.
class RestoreCrashTest : public RestoreTest {
protected:
    struct Outcome {
        bool succeeded = false;
        bool pending = false;
        bool journalLeft = false;
        bool stagedLeft = false;
        std::u16string message;
    };

    bool Interrupt(const std::vector<uint8_t>& file,
                   std::u16string_view password,
                   int failAt,
                   bool crash,
                   Outcome& outcome) {
        fs.files = current_;
        security::UnlockedKeyStore runKeys;
        security::VaultState runVault(runKeys);
        EXPECT_EQ(security::RecoverVaultAtStart(fs, runVault), u"");
        prm::test::FaultyFileSystem faulty(fs);
        faulty.FailAt(failAt, storage::win_error::kDiskFull, crash);
        outcome.succeeded = ApplyRestore(faulty, runVault, file, password, outcome.message);
        outcome.pending = runVault.SwitchPending();
        outcome.journalLeft = fs.files.count(storage::VaultJournalPath()) > 0;
        outcome.stagedLeft = fs.files.count(security::StagedPalettePath()) +
                                 fs.files.count(security::StagedSnippetsPath()) +
                                 fs.files.count(security::StagedSettingsPath()) >
                             0;
        return faulty.Failed();
    }

    void CheckNextStart(std::u16string_view backupPassword, const Outcome& outcome) {
        security::UnlockedKeyStore nextKeys;
        security::VaultState next(nextKeys);
        const std::u16string notice = security::RecoverVaultAtStart(fs, next);
        if (outcome.journalLeft) {
            EXPECT_EQ(notice, security::vault_text::kRecovered);
        } else if (outcome.stagedLeft) {
            EXPECT_EQ(notice, security::vault_text::kCancelled);
        } else {
            EXPECT_EQ(notice, u"");
        }
        EXPECT_FALSE(next.SwitchPending());
        EXPECT_EQ(fs.files.size(), 3u) << "only palette.dat, snippets.dat and settings.ini remain";
        EXPECT_TRUE(security::CheckDataFilePair(fs));
        const bool restored = outcome.succeeded || outcome.journalLeft;
        if (restored) {
            EXPECT_TRUE(OpensTo(fs, backupPassword, backedUp_));
            EXPECT_EQ(SettingsOnDisk(), backedUpSettings_);
        } else {
            EXPECT_EQ(fs.files, current_) << "an abandoned restore leaves the current files byte for byte";
        }
    }

    std::map<std::u16string, std::vector<uint8_t>> current_;
};

TEST_F(RestoreCrashTest, EveryOperationInterruptedEndsAllOldOrAllRestored) {
    struct Row {
        const char* name;
        std::u16string backupPassword;
        std::u16string currentPassword;
    };
    const Row rows[] = {
        {"default over default", u"", u""},
        {"password over another password", kPassword, kLaterPassword},
        {"default over password", u"", kLaterPassword},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fs.files.clear();
        contents = security::test::SampleContents();
        const std::vector<uint8_t> file = BackupThenChange(row.backupPassword, row.currentPassword);
        current_ = fs.files;
        for (const bool crash : {true, false}) {
            SCOPED_TRACE(crash ? "crash" : "lone failure");
            int operations = 0;
            for (int failAt = 1;; ++failAt) {
                SCOPED_TRACE("operation " + std::to_string(failAt));
                Outcome outcome;
                if (!Interrupt(file, row.backupPassword, failAt, crash, outcome)) {
                    EXPECT_TRUE(outcome.succeeded);
                    break;
                }
                operations = failAt;
                EXPECT_EQ(outcome.succeeded, outcome.message.empty());
                if (!outcome.succeeded && !outcome.pending) {
                    EXPECT_FALSE(outcome.journalLeft);
                    EXPECT_NE(outcome.message.find(u"현재 자료는 그대로입니다."), std::u16string::npos);
                }
                if (outcome.pending) {
                    EXPECT_EQ(outcome.message, text::kMovesUnfinished);
                    EXPECT_TRUE(outcome.journalLeft);
                }
                CheckNextStart(row.backupPassword, outcome);
            }
            EXPECT_GT(operations, 15) << "staging three files, the journal and three moves";
        }
    }
}

}  // namespace
}  // namespace prm::backup::test
