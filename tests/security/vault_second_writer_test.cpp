#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "security/data_files.h"
#include "security/vault_messages.h"
#include "security/vault_password.h"
#include "security/vault_switch.h"
#include "security/vault_test_support.h"
#include "storage/data_folder.h"

// The program and the data tool are two writers of one data folder. Whatever the other one did, a save or a
// switch must never quietly put a file under a key the pair no longer uses, and a switch may report success only
// when the files really ended in the mode it was asked for.
namespace prm::security::test {
namespace {

namespace text = vault_text;

const std::u16string kOldPassword = u"old-password";
const std::u16string kNewPassword = u"새비밀번호12";

// Runs `before` once, just ahead of file operation number `at` (1-based, every call counted), on the same files.
class InterleavedFileSystem : public prm::test::MemoryFileSystem {
public:
    int at = 0;
    int count = 0;
    std::function<void()> before;

    storage::PathKind Query(const std::u16string& path, uint32_t& error) override {
        Tick();
        return MemoryFileSystem::Query(path, error);
    }
    bool ReadAll(const std::u16string& path, uint64_t maxSize, std::vector<uint8_t>& bytes, uint32_t& error) override {
        Tick();
        return MemoryFileSystem::ReadAll(path, maxSize, bytes, error);
    }
    std::unique_ptr<storage::WritableFile> CreateForWrite(const std::u16string& path, uint32_t& error) override {
        Tick();
        return MemoryFileSystem::CreateForWrite(path, error);
    }
    bool MoveReplace(const std::u16string& from, const std::u16string& to, uint32_t& error) override {
        Tick();
        return MemoryFileSystem::MoveReplace(from, to, error);
    }
    bool Remove(const std::u16string& path, uint32_t& error) override {
        Tick();
        return MemoryFileSystem::Remove(path, error);
    }

    // The other writer works on the plain files, uncounted.
    MemoryFileSystem& Plain() { return *this; }
    bool Reached() const { return count >= at; }

private:
    void Tick() {
        if (++count == at && before) {
            const int saved = at;
            at = 0;  // the other writer's own operations run uncounted
            before();
            at = saved;
        }
    }
};

class SecondWriterTest : public VaultTest {
protected:
    // A vault started on the current files, unlocked with `password` when the files use one.
    static void Start(storage::FileSystem& files, VaultState& vault, std::u16string_view password) {
        (void)RecoverVaultAtStart(files, vault);
        if (!password.empty()) {
            ASSERT_EQ(Unlock(files, vault, password), UnlockResult::kUnlocked);
        }
    }
};

struct ToolSwitch {
    const char* name;
    std::u16string before;  // empty: the default mode
    std::u16string after;
    std::function<bool(storage::FileSystem&, VaultState&, std::u16string&)> run;
};

TEST_F(SecondWriterTest, ASaveAfterTheToolSwitchedTheFolderIsRefusedAndLeavesItsFiles) {
    const std::vector<ToolSwitch> rows = {
        {"tool turns the password on", u"", kNewPassword,
         [](storage::FileSystem& files, VaultState& vault, std::u16string& message) {
             return EnablePassword(files, vault, kNewPassword, message, kTestIterations);
         }},
        {"tool changes the password", kOldPassword, kNewPassword,
         [](storage::FileSystem& files, VaultState& vault, std::u16string& message) {
             return ChangePassword(files, vault, kOldPassword, kNewPassword, message, kTestIterations);
         }},
        {"tool turns the password off", kOldPassword, u"",
         [](storage::FileSystem& files, VaultState& vault, std::u16string& message) {
             return DisablePassword(files, vault, kOldPassword, message);
         }},
    };
    for (const ToolSwitch& row : rows) {
        SCOPED_TRACE(row.name);
        fs.files.clear();
        SeedDataFiles(fs, contents, row.before);
        UnlockedKeyStore programKeys;
        VaultState program(programKeys);
        Start(fs, program, row.before);

        UnlockedKeyStore toolKeys;
        VaultState tool(toolKeys);
        (void)RecoverVaultAtStart(fs, tool);
        std::u16string message;
        ASSERT_TRUE(row.run(fs, tool, message)) << "the tool's own switch goes through";
        const auto switched = fs.files;

        VaultContents edited = contents;
        edited.palette.categories[0].items[1] = palette::PaletteItem::Text(u"프로그램이 고친 칸");
        edited.snippets.pop_back();
        message.clear();
        EXPECT_FALSE(SavePaletteFile(fs, program, edited.palette, message));
        EXPECT_EQ(message, text::kChangedElsewhere);
        message.clear();
        EXPECT_FALSE(SaveSnippetsFile(fs, program, edited.snippets, message));
        EXPECT_EQ(message, text::kChangedElsewhere);
        EXPECT_EQ(fs.files, switched) << "a refused save writes nothing";
        EXPECT_TRUE(CheckDataFilePair(fs));
        EXPECT_TRUE(OpensTo(fs, row.after, contents)) << "the tool's protection holds";
    }
}

TEST_F(SecondWriterTest, ASwitchReportsSuccessOnlyWhenTheFilesEndInItsMode) {
    // The program turns the password on while the tool's start-up recovery runs before each of the switch's
    // operations in turn (the tool sees no journal yet and clears staged files, or finishes a journaled switch).
    int interleavings = 0;
    for (int at = 1;; ++at) {
        SCOPED_TRACE("the tool starts before operation " + std::to_string(at));
        InterleavedFileSystem files;
        files.folders = fs.folders;
        SeedDataFiles(files.Plain(), contents, u"");
        UnlockedKeyStore programKeys;
        VaultState program(programKeys);
        Start(files.Plain(), program, u"");

        UnlockedKeyStore toolKeys;
        VaultState tool(toolKeys);
        files.before = [&] { (void)RecoverVaultAtStart(files.Plain(), tool); };
        files.at = at;
        std::u16string message;
        const bool enabled = EnablePassword(files, program, kNewPassword, message, kTestIterations);
        if (!files.Reached()) {
            EXPECT_TRUE(enabled);
            break;
        }
        interleavings = at;
        files.at = 0;
        const bool pending = program.SwitchPending();
        EXPECT_EQ(enabled, message.empty()) << "a failure always says why";
        if (enabled) {
            EXPECT_EQ(program.Mode(), ProtectionMode::kPassword);
            EXPECT_FALSE(program.IsLocked());
            EXPECT_TRUE(OpensTo(files.Plain(), kNewPassword, contents)) << "success means the files use the password";
        } else if (!pending) {
            EXPECT_TRUE(OpensTo(files.Plain(), u"", contents)) << "a failure leaves the default mode";
            EXPECT_EQ(program.Mode(), ProtectionMode::kDefault) << "the vault believes what the files say";
        }

        // The next start finds one consistent pair, in whichever mode, with the saved contents.
        UnlockedKeyStore nextKeys;
        VaultState next(nextKeys);
        (void)RecoverVaultAtStart(files.Plain(), next);
        EXPECT_FALSE(next.SwitchPending());
        EXPECT_TRUE(CheckDataFilePair(files.Plain()));
        const bool passwordOnDisk = next.Mode() == ProtectionMode::kPassword;
        EXPECT_TRUE(OpensTo(files.Plain(), passwordOnDisk ? kNewPassword : u"", contents));
    }
    EXPECT_GT(interleavings, 10);
}

}  // namespace
}  // namespace prm::security::test
