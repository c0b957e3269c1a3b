#include "storage/file_system_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "base/wide_win.h"
#include "storage/file_ops.h"

namespace prm::storage {
namespace {

// Real Win32 files in a fresh temporary folder (Wine maps it onto the prefix's drive).
struct Win32FilesTest : ::testing::Test {
    void SetUp() override {
        wchar_t base[MAX_PATH];
        ASSERT_GT(::GetTempPathW(MAX_PATH, base), 0u);
        folder = base::FromWide(base) + u"prm-test-" + base::FromWide(std::to_wstring(::GetCurrentProcessId()).c_str());
        uint32_t error = 0;
        ASSERT_TRUE(files.CreateFolder(folder, error) || error == ERROR_ALREADY_EXISTS);
    }
    void TearDown() override {
        WIN32_FIND_DATAW found;
        const std::u16string pattern = folder + u"\\*";
        HANDLE search = ::FindFirstFileW(base::Wide(pattern), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                ::DeleteFileW(base::Wide(folder + u"\\" + base::FromWide(found.cFileName)));
            } while (::FindNextFileW(search, &found));
            ::FindClose(search);
        }
        ::RemoveDirectoryW(base::Wide(folder));
    }
    Win32FileSystem files;
    std::u16string folder;
};

TEST_F(Win32FilesTest, AtomicWriteReadBackAndArchive) {
    const std::u16string target = folder + u"\\snippets.dat";
    std::u16string message;
    const std::vector<uint8_t> bytes = {1, 2, 3, 4};
    ASSERT_TRUE(WriteFileAtomically(files, target, bytes, message));
    ASSERT_TRUE(WriteFileAtomically(files, target, bytes, message));  // over an existing file
    std::vector<uint8_t> read;
    uint32_t error = 0;
    ASSERT_TRUE(ReadWholeFile(files, target, read, error));
    EXPECT_EQ(read, bytes);
    EXPECT_FALSE(FileExists(files, target + u".tmp"));

    std::u16string archived;
    ASSERT_TRUE(ArchiveDamagedFile(files, target, archived));
    EXPECT_TRUE(FileExists(files, archived));
    EXPECT_FALSE(FileExists(files, target));

    EXPECT_FALSE(ReadWholeFile(files, folder + u"\\missing.dat", read, error));
    EXPECT_TRUE(IsMissingFileError(error));
}

TEST_F(Win32FilesTest, ProbeLeavesNothingAndErrorsHaveSystemText) {
    uint32_t error = 0;
    ASSERT_TRUE(files.ProbeWrite(folder + u"\\.write-test.tmp", error));
    EXPECT_FALSE(FileExists(files, folder + u"\\.write-test.tmp"));
    const std::u16string text = FormatSystemError(ERROR_ACCESS_DENIED);
    EXPECT_GT(text.size(), std::u16string(u" (오류 5)").size());
    EXPECT_EQ(text.substr(text.size() - 7), u" (오류 5)");
}

}  // namespace
}  // namespace prm::storage
