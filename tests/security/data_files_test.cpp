#include "security/data_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/utf8.h"
#include "expander/snippet_payload.h"
#include "palette/palette_defaults.h"
#include "palette/palette_payload.h"
#include "security/fake_vault.h"
#include "storage/data_folder.h"
#include "support/faulty_file_system.h"
#include "support/memory_file_system.h"

namespace prm::security {
namespace {

using expander::Snippet;

const std::u16string kFolder = u"C:\\Paromin\\data";
const std::u16string kPalettePath = kFolder + u"\\palette.dat";
const std::u16string kSnippetsPath = kFolder + u"\\snippets.dat";
const std::u16string kVerifyFailed = u"암호화 검증에 실패했습니다. 기존 파일은 그대로입니다.";

struct DataFilesTest : ::testing::Test {
    DataFilesTest() {
        storage::SetExecutablePath(u"C:\\Paromin\\paromin.exe");
        storage::SetDataFolderUsable(true);
        memory.folders.insert(kFolder);
        palette = palette::MakeDefaultPalette();
        palette.categories[5].items.push_back(palette::PaletteItem::Text(u"개인 항목 qwzx-palette-item"));
        EXPECT_TRUE(CreatePasswordKeyState(u"password1", password, kMinIterations));
    }
    ~DataFilesTest() override { storage::SetDataFolderUsable(false); }

    // The vault in the unlocked password mode.
    void UsePassword() { vault.Unlock(password); }

    void SaveBoth() {
        std::u16string message;
        ASSERT_TRUE(SavePaletteFile(memory, vault, palette, message)) << base::Utf16ToUtf8(message);
        ASSERT_TRUE(SaveSnippetsFile(memory, vault, snippets, message)) << base::Utf16ToUtf8(message);
    }

    test::MemoryFileSystem memory;
    test::FakeVault vault;
    KeyState password;
    palette::PaletteData palette;
    std::vector<Snippet> snippets = {
        Snippet(u"감사합니다", u"정말 고맙습니다 -- secret-body-one"),
        Snippet(u"zqxjkv", u"second secret body text", u"설명 문구", true),
        Snippet(u"", u"a snippet without abbreviation"),
    };
};

TEST_F(DataFilesTest, DefaultModeRoundTripWithoutCheckValues) {
    SaveBoth();
    palette::PaletteData loadedPalette;
    std::vector<Snippet> loadedSnippets;
    EXPECT_EQ(LoadPaletteFile(memory, vault, loadedPalette), LoadStatus::kOk);
    EXPECT_EQ(LoadSnippetsFile(memory, vault, loadedSnippets), LoadStatus::kOk);
    EXPECT_EQ(loadedPalette, palette);
    EXPECT_EQ(loadedSnippets, snippets);

    ContainerHeader header;
    ASSERT_TRUE(ParseContainerHeader(memory.files[kSnippetsPath], header));
    EXPECT_EQ(header.mode, ProtectionMode::kDefault);
    EXPECT_EQ(header.checkLength, 0u);
    CheckValues values;
    EXPECT_EQ(ReadCheckValues(memory, values), LoadStatus::kMissing);
    ProtectionMode mode = ProtectionMode::kPassword;
    WrapHeader wrap;
    EXPECT_TRUE(ReadFileHeader(memory, FileKind::kPalette, mode, wrap));
    EXPECT_EQ(mode, ProtectionMode::kDefault);
}

TEST_F(DataFilesTest, PasswordModeOpensUnlockedAndReadsCheckValuesLocked) {
    UsePassword();
    SaveBoth();
    palette::PaletteData loadedPalette;
    std::vector<Snippet> loadedSnippets;
    EXPECT_EQ(LoadPaletteFile(memory, vault, loadedPalette), LoadStatus::kOk);
    EXPECT_EQ(LoadSnippetsFile(memory, vault, loadedSnippets), LoadStatus::kOk);
    EXPECT_EQ(loadedSnippets, snippets);
    ProtectionMode mode = ProtectionMode::kDefault;
    WrapHeader wrap;
    ASSERT_TRUE(ReadFileHeader(memory, FileKind::kSnippets, mode, wrap));
    EXPECT_EQ(mode, ProtectionMode::kPassword);
    EXPECT_EQ(wrap, password.wrapHeader);

    test::FakeVault locked;
    locked.mode = ProtectionMode::kPassword;
    std::vector<Snippet> untouched = {Snippet(u"keep", u"me")};
    EXPECT_EQ(LoadSnippetsFile(memory, locked, untouched), LoadStatus::kLocked);
    EXPECT_EQ(LoadPaletteFile(memory, locked, loadedPalette), LoadStatus::kLocked);
    EXPECT_EQ(untouched, std::vector<Snippet>{Snippet(u"keep", u"me")});
    CheckValues values;
    ASSERT_EQ(ReadCheckValues(memory, values), LoadStatus::kOk);
    EXPECT_EQ(values.level, 3);
    ASSERT_EQ(values.entries.size(), snippets.size());
    CheckHash expected;
    ASSERT_TRUE(KeyedCheckHash(values.salt, u"zqxjkv", expected));
    EXPECT_EQ(values.entries[1].hash, expected);

    // The locked vault refuses to save, and the file stays.
    const auto before = memory.files[kSnippetsPath];
    std::u16string message;
    EXPECT_FALSE(SaveSnippetsFile(memory, locked, snippets, message));
    EXPECT_EQ(message, u"잠겨 있어 저장할 수 없습니다.");
    EXPECT_EQ(memory.files[kSnippetsPath], before);
}

TEST_F(DataFilesTest, RefusalsLeaveTheFilesAsTheyWere) {
    SaveBoth();
    const auto files = memory.files;
    std::u16string message;

    vault.pending = true;
    EXPECT_FALSE(SavePaletteFile(memory, vault, palette, message));
    EXPECT_EQ(message,
              u"비밀번호 설정 변경(또는 전체 복원)이 아직 마무리되지 않아(파일 교체 실패) 기호·텍스트 대치 편집과 "
              u"저장, 비밀번호 설정 변경을 잠시 막았습니다. 프로그램을 다시 시작하면 파일을 자동으로 마저 "
              u"교체·확인합니다. 마지막으로 저장된 자료는 그대로 보존됩니다.");
    vault.pending = false;

    storage::SetDataFolderUsable(false);
    EXPECT_FALSE(SaveSnippetsFile(memory, vault, snippets, message));
    EXPECT_EQ(message, u"data 폴더에 쓸 수 없어 저장하지 않았습니다.");
    storage::SetDataFolderUsable(true);

    // One entry over the reader's limit: refused for what it is, not as a failed encryption check.
    std::vector<Snippet> tooMany(expander::kMaxSnippetCount + 1, Snippet(u"ab", u"x"));
    EXPECT_FALSE(SaveSnippetsFile(memory, vault, tooMany, message));
    EXPECT_EQ(message, u"텍스트 대치는 100000개까지 저장할 수 있습니다. 기존 파일은 그대로입니다.");

    // Every step of the atomic write failing in turn.
    for (int step = 1; step <= 4; ++step) {
        SCOPED_TRACE(step);
        test::FaultyFileSystem faulty(memory);
        faulty.FailAt(step);
        message.clear();
        EXPECT_FALSE(SaveSnippetsFile(faulty, vault, snippets, message));
        EXPECT_FALSE(message.empty());
    }
    EXPECT_EQ(memory.files, files);
}

// The written container is opened, compared and parsed before it may replace the old file.
TEST_F(DataFilesTest, UnreadableResultsAreNeverWritten) {
    SaveBoth();
    const auto files = memory.files;
    struct Row {
        const char* name;
        FileKind kind;
        std::vector<uint8_t> checkBlock;
        std::vector<uint8_t> payload;
    };
    std::vector<uint8_t> snippetsPayload;
    ASSERT_TRUE(expander::SerializeSnippets(snippets, snippetsPayload));
    std::vector<uint8_t> oneEntryBlock;
    ASSERT_TRUE(BuildCheckBlock(std::span(snippets).first(1), oneEntryBlock));
    std::vector<uint8_t> palettePayload;
    ASSERT_TRUE(palette::SerializePalette(palette, palettePayload));
    const Row rows[] = {
        {"palette payload that its parser rejects", FileKind::kPalette, {}, {'P', 'A', 'L', '2', 1}},
        {"snippets payload in palette.dat", FileKind::kPalette, {}, snippetsPayload},
        {"palette with a check block", FileKind::kPalette, oneEntryBlock, palettePayload},
        {"check block of the wrong count", FileKind::kSnippets, oneEntryBlock, snippetsPayload},
        {"damaged check block", FileKind::kSnippets, {1, 2, 3}, snippetsPayload},
        {"64 MiB container", FileKind::kPalette, {}, std::vector<uint8_t>(64u << 20)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::u16string message;
        const std::u16string& path = row.kind == FileKind::kPalette ? kPalettePath : kSnippetsPath;
        EXPECT_FALSE(WriteContainerFile(memory, path, row.kind, password, row.checkBlock, row.payload, message));
        EXPECT_EQ(message, kVerifyFailed);
    }
    EXPECT_EQ(memory.files, files);
}

TEST_F(DataFilesTest, LoadStatusesOfMissingUnreadableAndDamagedFiles) {
    palette::PaletteData loaded;
    EXPECT_EQ(LoadPaletteFile(memory, vault, loaded), LoadStatus::kMissing);
    CheckValues values;
    EXPECT_EQ(ReadCheckValues(memory, values), LoadStatus::kMissing);

    SaveBoth();
    test::FaultyFileSystem faulty(memory);
    faulty.FailAt(1, storage::win_error::kAccessDenied);
    EXPECT_EQ(LoadPaletteFile(faulty, vault, loaded), LoadStatus::kUnreadable);

    struct Row {
        const char* name;
        std::vector<uint8_t> snippetsFile;
        LoadStatus checkValues;  // ReadCheckValues never decrypts, so it only sees header damage
    };
    std::vector<uint8_t> longer = memory.files[kSnippetsPath];
    longer.push_back(0);
    std::vector<uint8_t> notSnippets;
    ASSERT_TRUE(
        BuildContainer(FileKind::kSnippets, KeyState{}, {}, std::vector<uint8_t>{'S', 'N', 'P', '2'}, notSnippets));
    const Row rows[] = {
        {"palette.dat copied over snippets.dat", memory.files[kPalettePath], LoadStatus::kDamaged},
        {"one extra byte", longer, LoadStatus::kDamaged},
        {"payload its parser rejects", notSnippets, LoadStatus::kMissing},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        memory.files[kSnippetsPath] = row.snippetsFile;
        std::vector<Snippet> untouched = {Snippet(u"keep", u"me")};
        EXPECT_EQ(LoadSnippetsFile(memory, vault, untouched), LoadStatus::kDamaged);
        EXPECT_EQ(untouched.size(), 1u);
        EXPECT_EQ(ReadCheckValues(memory, values), row.checkValues);
    }
}

// A changed check-block byte spoils the whole file, while the check values (read without decrypting) still read.
TEST_F(DataFilesTest, ChangedCheckBlockFailsTheFileButStillReads) {
    UsePassword();
    SaveBoth();
    ContainerHeader header;
    ASSERT_TRUE(ParseContainerHeader(memory.files[kSnippetsPath], header));
    memory.files[kSnippetsPath][header.checkOffset + 30] ^= 0x40;
    std::vector<Snippet> loaded;
    EXPECT_EQ(LoadSnippetsFile(memory, vault, loaded), LoadStatus::kDamaged);
    CheckValues values;
    EXPECT_EQ(ReadCheckValues(memory, values), LoadStatus::kOk);
}

TEST_F(DataFilesTest, SavingTwiceGivesTwoFilesWithOneContent) {
    UsePassword();
    SaveBoth();
    const auto first = memory.files[kSnippetsPath];
    SaveBoth();
    const auto second = memory.files[kSnippetsPath];
    EXPECT_NE(first, second);
    for (const auto& bytes : {first, second}) {
        memory.files[kSnippetsPath] = bytes;
        std::vector<Snippet> loaded;
        EXPECT_EQ(LoadSnippetsFile(memory, vault, loaded), LoadStatus::kOk);
        EXPECT_EQ(loaded, snippets);
    }
}

bool Contains(const std::vector<uint8_t>& haystack, const std::vector<uint8_t>& needle) {
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

// No abbreviation (nor its typed keys), body, description or palette item appears in any written file, in UTF-16
// or UTF-8, in either mode.
TEST_F(DataFilesTest, WrittenFilesHoldNoPlainText) {
    const std::u16string secrets[] = {u"감사합니다", u"rkatkgkqslek",       u"secret-body-one", u"정말 고맙습니다",
                                      u"zqxjkv",     u"second secret body", u"설명 문구",       u"qwzx-palette-item",
                                      u"개인 항목"};
    for (bool passwordMode : {false, true}) {
        SCOPED_TRACE(passwordMode ? "password" : "default");
        if (passwordMode) {
            UsePassword();
            memory.files.clear();  // a save keeps the mode of the file it replaces
        }
        SaveBoth();
        ASSERT_EQ(memory.files.size(), 2u);  // no ".tmp" left behind
        for (const auto& [path, bytes] : memory.files) {
            for (const std::u16string& secret : secrets) {
                SCOPED_TRACE(base::Utf16ToUtf8(secret));
                const std::string utf8 = base::Utf16ToUtf8(secret);
                std::vector<uint8_t> utf16;
                for (char16_t unit : secret) {
                    utf16.push_back(static_cast<uint8_t>(unit));
                    utf16.push_back(static_cast<uint8_t>(unit >> 8));
                }
                EXPECT_FALSE(Contains(bytes, utf16));
                EXPECT_FALSE(Contains(bytes, std::vector<uint8_t>(utf8.begin(), utf8.end())));
            }
        }
    }
}

}  // namespace
}  // namespace prm::security
