#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Checks the resources linked into paromin.exe: Wine honours common controls 6 and DPI awareness without a
// manifest, so only this test notices a build that lost it.
namespace {

std::wstring g_exePath;

struct ExeResources : ::testing::Test {
    void SetUp() override {
        module =
            ::LoadLibraryExW(g_exePath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(module, nullptr) << "cannot load " << ::GetLastError();
    }
    void TearDown() override { ::FreeLibrary(module); }
    std::string Resource(LPCWSTR type, LPCWSTR name) {
        HRSRC found = ::FindResourceW(module, name, type);
        if (!found)
            return {};
        HGLOBAL loaded = ::LoadResource(module, found);
        return std::string(static_cast<const char*>(::LockResource(loaded)), ::SizeofResource(module, found));
    }
    HMODULE module = nullptr;
};

TEST_F(ExeResources, ManifestAsksForNoElevationPerMonitorV2AndCommonControls6) {
    const std::string manifest = Resource(RT_MANIFEST, MAKEINTRESOURCEW(1));
    ASSERT_FALSE(manifest.empty());
    EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos);
    EXPECT_NE(manifest.find("PerMonitorV2"), std::string::npos);
    EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos);
}

TEST_F(ExeResources, IconOneHasSeveralSizes) {
    const std::string group = Resource(RT_GROUP_ICON, MAKEINTRESOURCEW(1));
    ASSERT_GE(group.size(), 6u);
    const int count = static_cast<unsigned char>(group[4]) | static_cast<unsigned char>(group[5]) << 8;
    EXPECT_GE(count, 4);
}

TEST_F(ExeResources, VersionIsOnePointFourPointTwelveAndProductIsKorean) {
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(g_exePath.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::vector<BYTE> block(size);
    ASSERT_TRUE(::GetFileVersionInfoW(g_exePath.c_str(), 0, size, block.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(::VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(4, 1));
    EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(0, 12));
    wchar_t* product = nullptr;
    ASSERT_TRUE(::VerQueryValueW(block.data(), L"\\StringFileInfo\\041204B0\\ProductName",
                                 reinterpret_cast<void**>(&product), &length));
    EXPECT_EQ(std::wstring(product), L"파로민");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc < 2) {
        return 2;
    }
    g_exePath = argv[1];
    return RUN_ALL_TESTS();
}
