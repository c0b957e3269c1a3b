#include "backup/backup_file.h"

#include <gtest/gtest.h>

#include <functional>

#include "backup/backup_build.h"
#include "backup/backup_test_support.h"
#include "backup/backup_texts.h"
#include "expander/snippet_payload.h"
#include "palette/palette_defaults.h"
#include "palette/palette_payload.h"
#include "security/vault_messages.h"
#include "security/vault_password.h"
#include "security/vault_switch.h"
#include "storage/byte_buffer.h"
#include "storage/data_folder.h"
#include "storage/settings.h"

namespace prm::backup::test {
namespace {

using BackupFileTest = BackupTest;

std::vector<uint8_t> PalettePayload(const palette::PaletteData& data) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(palette::SerializePalette(data, bytes));
    return bytes;
}

std::vector<uint8_t> SnippetsPayload(const std::vector<expander::Snippet>& list) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(expander::SerializeSnippets(list, bytes));
    return bytes;
}

TEST_F(BackupFileTest, ABackupOpensToWhatIsOnDiskInEitherMode) {
    for (const std::u16string& password : {std::u16string(), kPassword}) {
        SCOPED_TRACE(password.empty() ? "default mode" : "password mode");
        fs.files.clear();
        Seed(password);
        const std::vector<uint8_t> file = Backup();
        ASSERT_GE(file.size(), 4u);
        EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "PRMB");
        EXPECT_EQ(file[6], password.empty() ? 0 : 1);

        BackupContents contents;
        EXPECT_EQ(OpenBackup(file, u"", contents),
                  password.empty() ? BackupStatus::kOpened : BackupStatus::kNeedsPassword);
        if (!password.empty()) {
            EXPECT_EQ(OpenBackup(file, kLaterPassword, contents), BackupStatus::kWrongPassword);
            ASSERT_EQ(OpenBackup(file, password, contents), BackupStatus::kOpened);
            // The backup carries the very key the data files use, so it restores to the same wrap header.
            EXPECT_EQ(contents.keyState.wrapHeader, vault.CurrentKeyState().wrapHeader);
        }
        EXPECT_EQ(contents.passwordMode, !password.empty());
        EXPECT_EQ(contents.backupTime, kTime);
        EXPECT_EQ(contents.programVersion, u"1.4.12");
        EXPECT_EQ(contents.settingsBytes, storage::SerializeSettings(SampleSettings()));
        EXPECT_EQ(contents.palette, this->contents.palette);
        EXPECT_EQ(contents.snippets, this->contents.snippets);
    }
}

TEST_F(BackupFileTest, MissingDataFilesBackUpTheDefaultPaletteAndNoSnippets) {
    security::ReadVaultState(fs, vault);
    BackupContents contents;
    ASSERT_EQ(OpenBackup(Backup(), u"", contents), BackupStatus::kOpened);
    EXPECT_EQ(contents.palette, palette::MakeDefaultPalette());
    EXPECT_TRUE(contents.snippets.empty());
}

TEST_F(BackupFileTest, BuildRefusesPendingLockedAndUnreadableState) {
    Seed(kPassword);
    std::vector<uint8_t> file;
    std::u16string message;
    const std::vector<uint8_t> settings = storage::SerializeSettings(SampleSettings());

    vault.SetSwitchPending(true);
    EXPECT_EQ(BuildBackup(fs, vault, settings, kTime, file, message), BuildResult::kRefused);
    EXPECT_EQ(message, security::vault_text::kPending);
    vault.SetSwitchPending(false);

    keys.ForgetUnlockedKey();
    EXPECT_EQ(BuildBackup(fs, vault, settings, kTime, file, message), BuildResult::kRefused);
    EXPECT_EQ(message, text::kLocked);

    ASSERT_EQ(security::Unlock(fs, vault, kPassword), security::UnlockResult::kUnlocked);
    fs.files[storage::SnippetsPath()].back() ^= 1;
    EXPECT_EQ(BuildBackup(fs, vault, settings, kTime, file, message), BuildResult::kFailed);
    EXPECT_EQ(message, text::kCannotOpenCurrent);
    EXPECT_TRUE(file.empty());
}

// A backup that could never be read back (restore reads at most 64 MiB) is not written at all. Each data file
// stays under the limit on its own; together they pass it.
TEST_F(BackupFileTest, BuildRefusesAResultOf64MiBOrMore) {
    contents.palette.categories[7].items.assign(4, palette::PaletteItem::Text(std::u16string(4194304, u'가')));
    contents.snippets.assign(4, expander::Snippet(u"abbr", std::u16string(4194304, u'나')));
    for (size_t i = 0; i < contents.snippets.size(); ++i) {
        contents.snippets[i].abbreviation += static_cast<char16_t>(u'a' + i);
    }
    Seed(u"");
    std::vector<uint8_t> file;
    std::u16string message;
    EXPECT_EQ(BuildBackup(fs, vault, storage::SerializeSettings(SampleSettings()), kTime, file, message),
              BuildResult::kFailed);
    EXPECT_EQ(message, text::kTooLarge);
    EXPECT_TRUE(file.empty());
}

TEST_F(BackupFileTest, HeaderFaultsHaveTheirStatus) {
    Seed(u"");
    const std::vector<uint8_t> good = Backup();
    struct Row {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> change;
        BackupStatus expected;
    };
    const Row rows[] = {
        {"empty", [](auto& f) { f.clear(); }, BackupStatus::kNotABackup},
        {"seven bytes", [](auto& f) { f.resize(7); }, BackupStatus::kNotABackup},
        {"other magic", [](auto& f) { f[3] = 'X'; }, BackupStatus::kNotABackup},
        {"a data file", [](auto& f) { f[3] = '2'; }, BackupStatus::kNotABackup},
        {"version 2", [](auto& f) { f[4] = 2; }, BackupStatus::kNewerFormat},
        {"version 256", [](auto& f) { f[5] = 1; }, BackupStatus::kNewerFormat},
        {"version 0", [](auto& f) { f[4] = 0; }, BackupStatus::kDamaged},
        {"mode 2", [](auto& f) { f[6] = 2; }, BackupStatus::kDamaged},
        {"header only", [](auto& f) { f.resize(8); }, BackupStatus::kDamaged},
        {"one byte short", [](auto& f) { f.pop_back(); }, BackupStatus::kDamaged},
        {"one byte more", [](auto& f) { f.push_back(0); }, BackupStatus::kDamaged},
        {"length too large", [](auto& f) { f[24 + 12 + 3] ^= 0x80; }, BackupStatus::kDamaged},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<uint8_t> file = good;
        row.change(file);
        BackupContents contents;
        EXPECT_EQ(OpenBackup(file, u"", contents), row.expected);
    }
}

// A forged iteration count must not demand an endless derivation: outside 10,000..50,000,000 the header is damaged
// before any key is derived; at the upper bound it is accepted (slow, but what a real password backup may hold).
TEST_F(BackupFileTest, IterationCountsOutsideTheRangeAreDamaged) {
    const std::vector<uint8_t> settings = storage::SerializeSettings(SampleSettings());
    const std::vector<uint8_t> good =
        Sealed({kTime, u"1.4.12", settings, PalettePayload(contents.palette), SnippetsPayload(contents.snippets)},
               PasswordKeyState(kPassword));
    struct Row {
        uint32_t iterations;
        BackupStatus header;
    };
    for (const Row row :
         {Row{9999, BackupStatus::kDamaged}, Row{10000, BackupStatus::kOpened}, Row{50000000, BackupStatus::kOpened},
          Row{50000001, BackupStatus::kDamaged}, Row{0xFFFFFFFF, BackupStatus::kDamaged}}) {
        SCOPED_TRACE(row.iterations);
        std::vector<uint8_t> file = good;
        storage::StoreU32(file, 8, row.iterations);
        BackupHeader header;
        EXPECT_EQ(ParseBackupHeader(file, header), row.header);
        BackupContents opened;
        EXPECT_EQ(OpenBackup(file, u"", opened),
                  row.header == BackupStatus::kOpened ? BackupStatus::kNeedsPassword : BackupStatus::kDamaged);
    }
}

// The inner payload is checked after decryption: a payload this program would never write is refused even when
// its seal is intact.
TEST_F(BackupFileTest, InvalidInnerPayloadsAreDamaged) {
    const std::vector<uint8_t> settings = storage::SerializeSettings(SampleSettings());
    const std::vector<uint8_t> noVersion = {'A', '=', '1', '\r', '\n'};
    const std::vector<uint8_t> paletteBytes = PalettePayload(contents.palette);
    palette::PaletteData seven = contents.palette;
    seven.categories.pop_back();
    const std::vector<uint8_t> sevenBytes = PalettePayload(seven);
    const std::vector<uint8_t> snippetsBytes = SnippetsPayload(contents.snippets);
    std::vector<uint8_t> trailing = snippetsBytes;
    trailing.push_back(0);
    const std::u16string longText(65, u'x');

    struct Row {
        const char* name;
        InnerPayload inner;
        BackupStatus expected;
    };
    const Row rows[] = {
        {"valid", {kTime, u"1.4.12", settings, paletteBytes, snippetsBytes}, BackupStatus::kOpened},
        {"no Version line", {kTime, u"1.4.12", noVersion, paletteBytes, snippetsBytes}, BackupStatus::kDamaged},
        {"seven categories", {kTime, u"1.4.12", settings, sevenBytes, snippetsBytes}, BackupStatus::kDamaged},
        {"snippets with a trailing byte", {kTime, u"1.4.12", settings, paletteBytes, trailing}, BackupStatus::kDamaged},
        {"palette not a payload", {kTime, u"1.4.12", settings, snippetsBytes, snippetsBytes}, BackupStatus::kDamaged},
        {"time of 65 units", {longText, u"1.4.12", settings, paletteBytes, snippetsBytes}, BackupStatus::kDamaged},
        {"version of 65 units", {kTime, longText, settings, paletteBytes, snippetsBytes}, BackupStatus::kDamaged},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BackupContents contents;
        EXPECT_EQ(OpenBackup(Sealed(row.inner, security::KeyState{}), u"", contents), row.expected);
    }

    security::SecureBytes plain;
    WriteInnerPayload(rows[0].inner, plain);
    plain.Raw().push_back(0);
    std::vector<uint8_t> file;
    std::u16string message;
    ASSERT_TRUE(SealBackup(security::KeyState{}, plain.Span(), file, message));
    BackupContents contents;
    EXPECT_EQ(OpenBackup(file, u"", contents), BackupStatus::kDamaged) << "nothing may follow the last blob";
    plain.Raw()[0] = 'X';
    plain.Raw().pop_back();
    ASSERT_TRUE(SealBackup(security::KeyState{}, plain.Span(), file, message));
    EXPECT_EQ(OpenBackup(file, u"", contents), BackupStatus::kDamaged) << "inner magic";
}

// Every single changed byte is refused. The header is the seal's associated data, so a byte there fails the
// decryption like a byte of the ciphertext; only the wrap header of a password backup answers first, as a wrong
// password (its own seal fails), unless the change puts the iteration count out of range.
TEST_F(BackupFileTest, EveryChangedByteIsRefused) {
    for (const std::u16string& password : {std::u16string(), kPassword}) {
        SCOPED_TRACE(password.empty() ? "default mode" : "password mode");
        fs.files.clear();
        keys.ForgetUnlockedKey();
        contents.palette = palette::MakeDefaultPalette();
        Seed(password);
        const std::vector<uint8_t> good = Backup();
        const size_t headerSize = password.empty() ? kDefaultHeaderSize : kPasswordHeaderSize;
        size_t tested = 0;
        for (size_t offset = 0; offset < good.size(); ++offset) {
            // Every byte of the header, frame and tag; in the password mode a sample of the ciphertext, each of
            // which costs a key derivation (the default mode tries them all).
            const bool inCiphertext = offset >= headerSize + 16 && offset < good.size() - 16;
            if (!password.empty() && inCiphertext && offset % 61 != 0) {
                continue;
            }
            ++tested;
            std::vector<uint8_t> file = good;
            // The high byte of the iteration count flips its top bit: a count beyond the range must never be
            // derived, and a smaller change would ask for millions of rounds.
            const bool iterationHigh = !password.empty() && offset == 11;
            file[offset] ^= iterationHigh ? 0x80 : 0x01;

            BackupStatus expected = BackupStatus::kDamaged;
            if (offset < 4) {
                expected = BackupStatus::kNotABackup;
            } else if (offset == 5) {
                expected = BackupStatus::kNewerFormat;
            } else if (offset == 4) {
                expected = BackupStatus::kDamaged;  // version 0
            } else if (!password.empty() && offset >= 8 && offset < kPasswordHeaderSize) {
                const uint32_t iterations = storage::LoadU32(file, 8);
                const bool inRange = iterations >= security::kMinIterations && iterations <= security::kMaxIterations;
                expected = inRange ? BackupStatus::kWrongPassword : BackupStatus::kDamaged;
            }
            BackupContents contents;
            const BackupStatus status = OpenBackup(file, password, contents);
            ASSERT_EQ(status, expected) << "byte " << offset;
        }
        EXPECT_GT(tested, headerSize + 32);
    }
}

}  // namespace
}  // namespace prm::backup::test
