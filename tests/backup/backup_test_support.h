#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "backup/backup_file.h"
#include "security/vault_test_support.h"
#include "storage/settings.h"

namespace prm::backup::test {

using security::test::kTestIterations;
using security::test::VaultContents;

inline const std::u16string kPassword = u"백업비밀번호1";
inline const std::u16string kLaterPassword = u"later-password";
inline const std::u16string kTime = u"2026-12-18 09:05";

// Settings that differ from the defaults in a hotkey, a flag, a position and a custom colour.
storage::AppSettings SampleSettings();

// A data folder in memory with the sample contents, optionally under a password (the vault then unlocked with
// it, as after the password dialog), and settings.ini.
class BackupTest : public security::test::VaultTest {
protected:
    void Seed(std::u16string_view password, const storage::AppSettings& settings = SampleSettings());
    // A backup of the folder as it is, with `settings` serialised as the program does before building.
    std::vector<uint8_t> Backup(const storage::AppSettings& settings = SampleSettings());
    // The settings.ini bytes on disk.
    std::vector<uint8_t> SettingsOnDisk();
    // A backup sealed from an inner payload the test chose (the format's own writer, any key state).
    static std::vector<uint8_t> Sealed(const InnerPayload& inner, const security::KeyState& keyState);
    static security::KeyState PasswordKeyState(std::u16string_view password);
};

}  // namespace prm::backup::test
