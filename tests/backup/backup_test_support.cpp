#include "backup/backup_test_support.h"

#include "backup/backup_build.h"
#include "security/vault_password.h"
#include "security/vault_switch.h"
#include "storage/data_folder.h"
#include "storage/settings_file.h"

namespace prm::backup::test {

storage::AppSettings SampleSettings() {
    storage::AppSettings settings;
    settings.paletteHotkeyMods = 6;
    settings.paletteHotkeyVk = 0x50;
    settings.reverseClick = true;
    settings.paletteX = 120;
    settings.paletteY = -40;
    settings.lastCategory = 3;
    settings.customColors[2] = 0x12AB34;
    settings.customColorSet[2] = true;
    settings.clockWheelVolume = false;
    return settings;
}

void BackupTest::Seed(std::u16string_view password, const storage::AppSettings& settings) {
    security::test::SeedDataFiles(fs, contents, password);
    std::u16string message;
    ASSERT_TRUE(storage::SaveSettingsTo(fs, storage::SettingsPath(), settings, message));
    security::ReadVaultState(fs, vault);
    if (!password.empty()) {
        ASSERT_EQ(security::Unlock(fs, vault, password), security::UnlockResult::kUnlocked);
    }
}

std::vector<uint8_t> BackupTest::Backup(const storage::AppSettings& settings) {
    std::vector<uint8_t> file;
    std::u16string message;
    const std::vector<uint8_t> settingsBytes = storage::SerializeSettings(settings);
    EXPECT_EQ(BuildBackup(fs, vault, settingsBytes, kTime, file, message), BuildResult::kBuilt);
    EXPECT_EQ(message, u"");
    return file;
}

std::vector<uint8_t> BackupTest::SettingsOnDisk() {
    return fs.files.at(storage::SettingsPath());
}

std::vector<uint8_t> BackupTest::Sealed(const InnerPayload& inner, const security::KeyState& keyState) {
    security::SecureBytes plain;
    WriteInnerPayload(inner, plain);
    std::vector<uint8_t> file;
    std::u16string message;
    EXPECT_TRUE(SealBackup(keyState, plain.Span(), file, message));
    return file;
}

security::KeyState BackupTest::PasswordKeyState(std::u16string_view password) {
    security::KeyState keyState;
    EXPECT_TRUE(security::CreatePasswordKeyState(password, keyState, kTestIterations));
    return keyState;
}

}  // namespace prm::backup::test
