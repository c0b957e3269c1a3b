#include "security/vault_test_support.h"

#include "palette/palette_defaults.h"
#include "security/data_files.h"
#include "security/vault_password.h"
#include "security/vault_switch.h"
#include "storage/data_folder.h"

namespace prm::security::test {

VaultContents SampleContents() {
    VaultContents contents;
    contents.palette = palette::MakeDefaultPalette();
    contents.palette.categories[0].items[0] = palette::PaletteItem::Text(u"♥ 바뀐 기호");
    contents.snippets = {
        {u"ㄱㅅ", u"감사합니다.\r\n좋은 하루 되세요.", u"인사", true},
        {u"addr", u"서울특별시 중구 세종대로 110", u"", false},
        {u"Addr", u"영문 주소", u"대소문자만 다름", false},
    };
    return contents;
}

void SeedDataFiles(prm::test::MemoryFileSystem& fs, const VaultContents& contents, std::u16string_view password) {
    KeyState keyState;
    if (!password.empty()) {
        ASSERT_TRUE(CreatePasswordKeyState(password, keyState, kTestIterations));
    }
    std::u16string message;
    ASSERT_TRUE(WritePaletteContainer(fs, storage::PalettePath(), keyState, contents.palette, message));
    ASSERT_TRUE(WriteSnippetsContainer(fs, storage::SnippetsPath(), keyState, contents.snippets, message));
}

::testing::AssertionResult OpensTo(prm::test::MemoryFileSystem& fs,
                                   std::u16string_view password,
                                   const VaultContents& expected) {
    UnlockedKeyStore keys;
    VaultState vault(keys);
    ReadVaultState(fs, vault);
    const ProtectionMode wanted = password.empty() ? ProtectionMode::kDefault : ProtectionMode::kPassword;
    if (vault.Mode() != wanted) {
        return ::testing::AssertionFailure() << "files are in mode " << static_cast<int>(vault.Mode());
    }
    if (!password.empty() && Unlock(fs, vault, password) != UnlockResult::kUnlocked) {
        return ::testing::AssertionFailure() << "the password does not unlock the files";
    }
    VaultContents loaded;
    const LoadStatus paletteStatus = LoadPaletteFile(fs, vault, loaded.palette);
    const LoadStatus snippetsStatus = LoadSnippetsFile(fs, vault, loaded.snippets);
    if (paletteStatus != LoadStatus::kOk || snippetsStatus != LoadStatus::kOk) {
        return ::testing::AssertionFailure()
               << "load statuses " << static_cast<int>(paletteStatus) << ", " << static_cast<int>(snippetsStatus);
    }
    if (loaded.palette != expected.palette || loaded.snippets != expected.snippets) {
        return ::testing::AssertionFailure() << "the contents differ from what was saved";
    }
    return ::testing::AssertionSuccess();
}

ProtectionMode ModeOnDisk(prm::test::MemoryFileSystem& fs, FileKind kind) {
    ProtectionMode mode = ProtectionMode::kDefault;
    WrapHeader header;
    EXPECT_TRUE(ReadFileHeader(fs, kind, mode, header));
    return mode;
}

VaultTest::VaultTest() {
    storage::SetExecutablePath(u"C:\\Paromin\\paromin.exe");
    storage::SetDataFolderUsable(true);
    fs.folders.insert(std::u16string(kDataFolder));
}

VaultTest::~VaultTest() {
    storage::SetDataFolderUsable(false);
}

}  // namespace prm::security::test
