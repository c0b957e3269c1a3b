#include "storage/data_folder.h"

#include <gtest/gtest.h>

#include "support/faulty_file_system.h"
#include "support/memory_file_system.h"

namespace prm::storage {
namespace {

TEST(DataFolder, PathIsBesideTheExecutable) {
    EXPECT_EQ(DataFolderFromExePath(u"C:\\Tools\\Paromin\\paromin.exe"), u"C:\\Tools\\Paromin\\data");
    EXPECT_EQ(DataFolderFromExePath(u"D:/x/paromin.exe"), u"D:/x\\data");
    EXPECT_EQ(DataFolderFromExePath(u"paromin.exe"), u"paromin.exe\\data");
    SetExecutablePath(u"E:\\p\\paromin.exe");
    EXPECT_EQ(SnippetsPath(), u"E:\\p\\data\\snippets.dat");
    EXPECT_EQ(VaultJournalPath(), u"E:\\p\\data\\vault-switch.commit");
}

TEST(DataFolder, PrepareCreatesTestsAndExplains) {
    const std::u16string folder = u"C:\\app\\data";
    struct Row {
        const char* name;
        std::function<void(test::MemoryFileSystem&)> setup;
        const char16_t* problem;  // null: usable
    };
    const Row rows[] = {
        {"missing folder is created", [](auto&) {}, nullptr},
        {"existing folder", [&](auto& fs) { fs.folders.insert(folder); }, nullptr},
        {"a file named data", [&](auto& fs) { fs.files[folder] = {}; },
         u"\n문제: 같은 이름의 'data' 파일이 있어 폴더를 만들 수 없습니다.\n"},
        {"read-only folder",
         [&](auto& fs) {
             fs.folders.insert(folder);
             fs.readOnlyFolders.insert(folder);
         },
         u"\n문제: 폴더에 쓸 수 없습니다: system text 5. (오류 5)\n"},
        {"parent missing", [](auto& fs) { fs.folders.erase(u"C:\\app"); },
         u"\n문제: 폴더를 만들 수 없습니다: system text 3. (오류 3)\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        test::MemoryFileSystem fs;
        fs.folders.insert(u"C:\\app");
        row.setup(fs);
        std::u16string message;
        const bool usable = PrepareDataFolder(fs, folder, message);
        EXPECT_EQ(usable, row.problem == nullptr);
        EXPECT_EQ(DataFolderUsable(), usable);
        if (row.problem) {
            EXPECT_EQ(message.rfind(u"파로민은 실행 파일 옆의 data 폴더에 설정·기호·텍스트 대치를 저장합니다.\n\n위치: "
                                    u"C:\\app\\data\n",
                                    0),
                      0u);
            EXPECT_NE(message.find(row.problem), std::u16string::npos);
            EXPECT_NE(message.find(u"다른 위치(AppData 등)에 따로 저장하지도 않습니다."), std::u16string::npos);
        } else {
            EXPECT_TRUE(fs.folders.count(folder));
            EXPECT_TRUE(fs.files.empty());
        }
    }
    SetDataFolderUsable(false);
}

}  // namespace
}  // namespace prm::storage
