#include "backup/legacy_unprotect_win.h"

#include <windows.h>

#include <dpapi.h>
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace prm::backup {
namespace {

std::vector<uint8_t> Protect(std::string_view plain, std::string_view entropy = {}) {
    DATA_BLOB in{static_cast<DWORD>(plain.size()), reinterpret_cast<BYTE*>(const_cast<char*>(plain.data()))};
    DATA_BLOB extra{static_cast<DWORD>(entropy.size()), reinterpret_cast<BYTE*>(const_cast<char*>(entropy.data()))};
    DATA_BLOB out{};
    EXPECT_TRUE(::CryptProtectData(&in, L"test", entropy.empty() ? nullptr : &extra, nullptr, nullptr,
                                   CRYPTPROTECT_UI_FORBIDDEN, &out));
    std::vector<uint8_t> blob(out.pbData, out.pbData + out.cbData);
    ::LocalFree(out.pbData);
    return blob;
}

// The previous version sealed without extra entropy: a blob of this account opens; one that needs entropy, garbage
// and one with a changed signature do not. (Another account's blob can be made only on Windows: the manual
// checklist has it.)
TEST(LegacyUnprotectTest, ThisAccountsBlobsOpenAndOthersDoNot) {
    DataProtectionUnprotector unprotector;
    security::SecureBytes plain;
    ASSERT_TRUE(unprotector.Unprotect(Protect("PAL1 payload"), plain));
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(plain.Data()), plain.Size()), "PAL1 payload");

    EXPECT_FALSE(unprotector.Unprotect(Protect("secret", "entropy"), plain));
    std::vector<uint8_t> garbage(64, 0x5A);
    EXPECT_FALSE(unprotector.Unprotect(garbage, plain));
    std::vector<uint8_t> flipped = Protect("PAL1 payload");
    flipped.back() ^= 1;
    EXPECT_FALSE(unprotector.Unprotect(flipped, plain));
}

TEST(LegacyUnprotectTest, TheLegacyFolderIsTheLocalApplicationDataFolder) {
    const std::u16string folder = LegacyFolderPath();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(folder.ends_with(u"\\Paromin"));
    wchar_t expected[MAX_PATH] = {};
    ASSERT_GT(::GetEnvironmentVariableW(L"LOCALAPPDATA", expected, MAX_PATH), 0u);
    EXPECT_EQ(folder, std::u16string(reinterpret_cast<const char16_t*>(expected)) + u"\\Paromin");
}

}  // namespace
}  // namespace prm::backup
