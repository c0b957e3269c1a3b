#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "security/vault_messages.h"
#include "security/vault_password.h"
#include "security/vault_switch.h"
#include "security/vault_test_support.h"
#include "storage/data_folder.h"
#include "support/faulty_file_system.h"

// Every protection switch is interrupted at each of its file operations in turn, either by a "crash" (that
// operation and all later ones fail, as when the process dies) or by one lone failure. Whatever the disk holds
// afterwards, the next start must leave both files in one mode, under exactly the old or the new key, with the
// saved contents, no leftovers, and the notice that matches what it found.
namespace prm::security::test {
namespace {

namespace text = vault_text;

struct SwitchCase {
    const char* name;
    std::u16string oldPassword;  // empty: the default mode
    std::u16string newPassword;
    std::function<bool(storage::FileSystem&, VaultState&, std::u16string&)> run;
};

std::vector<SwitchCase> SwitchCases() {
    return {
        {"enable", u"", u"새비밀번호1",
         [](storage::FileSystem& fs, VaultState& vault, std::u16string& message) {
             return EnablePassword(fs, vault, u"새비밀번호1", message, kTestIterations);
         }},
        {"change", u"old-password", u"new-password",
         [](storage::FileSystem& fs, VaultState& vault, std::u16string& message) {
             return ChangePassword(fs, vault, u"old-password", u"new-password", message, kTestIterations);
         }},
        {"disable", u"old-password", u"",
         [](storage::FileSystem& fs, VaultState& vault, std::u16string& message) {
             return DisablePassword(fs, vault, u"old-password", message);
         }},
    };
}

class VaultCrashTest : public VaultTest {
protected:
    struct Outcome {
        bool succeeded = false;
        bool pendingInRun = false;
        bool journalLeft = false;
        bool stagedLeft = false;
        bool lockedAfter = false;
    };

    // Fresh data folder with the old files, a started (locked) vault, then the switch with operation `failAt`
    // failing. Returns false once the switch no longer reaches that operation.
    bool Interrupt(const SwitchCase& row, int failAt, bool crash, Outcome& outcome) {
        fs.files.clear();
        SeedDataFiles(fs, contents, row.oldPassword);
        UnlockedKeyStore runKeys;
        VaultState runVault(runKeys);
        EXPECT_EQ(RecoverVaultAtStart(fs, runVault), u"");
        original_ = fs.files;

        prm::test::FaultyFileSystem faulty(fs);
        faulty.FailAt(failAt, storage::win_error::kDiskFull, crash);
        std::u16string message;
        outcome.succeeded = row.run(faulty, runVault, message);
        outcome.pendingInRun = runVault.SwitchPending();
        outcome.lockedAfter = runVault.IsLocked();
        outcome.journalLeft = fs.files.count(storage::VaultJournalPath()) > 0;
        outcome.stagedLeft = fs.files.count(StagedPalettePath()) + fs.files.count(StagedSnippetsPath()) > 0;
        EXPECT_EQ(outcome.succeeded, message.empty()) << "a failure always says why, a success says nothing";
        return faulty.Failed();
    }

    // The next start, on whatever reached the disk.
    void CheckNextStart(const SwitchCase& row, const Outcome& outcome) {
        UnlockedKeyStore nextKeys;
        VaultState next(nextKeys);
        const std::u16string notice = RecoverVaultAtStart(fs, next);
        if (outcome.journalLeft) {
            EXPECT_EQ(notice, text::kRecovered);
        } else if (outcome.stagedLeft) {
            EXPECT_EQ(notice, text::kCancelled);
        } else {
            EXPECT_EQ(notice, u"");
        }
        EXPECT_FALSE(next.SwitchPending());
        EXPECT_EQ(fs.files.size(), 2u) << "only palette.dat and snippets.dat remain";
        EXPECT_TRUE(CheckDataFilePair(fs));

        // Decided by the journal: once it existed, the switch happened; before it, nothing did.
        const bool switched = outcome.succeeded || outcome.journalLeft;
        const std::u16string& password = switched ? row.newPassword : row.oldPassword;
        EXPECT_TRUE(OpensTo(fs, password, contents)) << (switched ? "new key" : "old key");
        if (!switched) {
            EXPECT_EQ(fs.files, original_) << "an abandoned switch leaves the old files byte for byte";
        }
    }

    std::map<std::u16string, std::vector<uint8_t>> original_;
};

TEST_F(VaultCrashTest, ACrashAtAnyOperationIsFinishedOrUndoneAtTheNextStart) {
    for (const SwitchCase& row : SwitchCases()) {
        SCOPED_TRACE(row.name);
        int operations = 0;
        for (int failAt = 1;; ++failAt) {
            SCOPED_TRACE("crash at operation " + std::to_string(failAt));
            Outcome outcome;
            if (!Interrupt(row, failAt, true, outcome)) {
                EXPECT_TRUE(outcome.succeeded);
                break;
            }
            operations = failAt;
            CheckNextStart(row, outcome);
        }
        EXPECT_GT(operations, 10) << "every operation of the switch was interrupted once";
    }
}

TEST_F(VaultCrashTest, ALoneFailureIsReportedAndTheRunStaysConsistent) {
    for (const SwitchCase& row : SwitchCases()) {
        SCOPED_TRACE(row.name);
        for (int failAt = 1;; ++failAt) {
            SCOPED_TRACE("failure at operation " + std::to_string(failAt));
            Outcome outcome;
            if (!Interrupt(row, failAt, false, outcome)) {
                break;
            }
            if (!outcome.succeeded && !outcome.pendingInRun) {
                // Refused or failed before the journal: the old files are untouched, and a password check that
                // unlocked a locked vault was taken back.
                EXPECT_FALSE(outcome.journalLeft);
                EXPECT_EQ(fs.files.at(storage::PalettePath()), original_.at(storage::PalettePath()));
                EXPECT_EQ(fs.files.at(storage::SnippetsPath()), original_.at(storage::SnippetsPath()));
                EXPECT_EQ(outcome.lockedAfter, !row.oldPassword.empty());
            }
            if (outcome.pendingInRun) {
                EXPECT_FALSE(outcome.succeeded);
                EXPECT_TRUE(outcome.journalLeft) << "pending always has a journal for the next start to finish";
            }
            CheckNextStart(row, outcome);
        }
    }
}

// The next start may itself die at any of its operations. The start after that must still end where an
// undisturbed recovery would have: a recovery only moves and removes files, so its result is byte for byte the
// same, in one mode, under the key the journal decided.
TEST_F(VaultCrashTest, ACrashDuringTheNextStartsRecoveryIsFinishedByTheStartAfter) {
    for (const SwitchCase& row : SwitchCases()) {
        SCOPED_TRACE(row.name);
        for (int switchCrash = 1;; ++switchCrash) {
            SCOPED_TRACE("switch crashed at operation " + std::to_string(switchCrash));
            Outcome outcome;
            if (!Interrupt(row, switchCrash, true, outcome)) {
                break;
            }
            const auto crashed = fs.files;
            CheckNextStart(row, outcome);  // the undisturbed recovery, proved against the saved contents
            const auto recovered = fs.files;

            int recoveryOperations = 0;
            for (int recoveryCrash = 1;; ++recoveryCrash) {
                SCOPED_TRACE("recovery crashed at operation " + std::to_string(recoveryCrash));
                fs.files = crashed;
                prm::test::FaultyFileSystem faulty(fs);
                faulty.FailAt(recoveryCrash, storage::win_error::kDiskFull, true);
                UnlockedKeyStore crashKeys;
                VaultState crashing(crashKeys);
                (void)RecoverVaultAtStart(faulty, crashing);
                if (!faulty.Failed()) {
                    break;
                }
                recoveryOperations = recoveryCrash;

                UnlockedKeyStore afterKeys;
                VaultState after(afterKeys);
                (void)RecoverVaultAtStart(fs, after);
                EXPECT_FALSE(after.SwitchPending());
                EXPECT_EQ(fs.files, recovered);
                EXPECT_EQ(after.Mode(), ModeOnDisk(fs, FileKind::kSnippets));
            }
            EXPECT_GT(recoveryOperations, 5) << "every operation of the recovery was interrupted once";
        }
    }
}

}  // namespace
}  // namespace prm::security::test
