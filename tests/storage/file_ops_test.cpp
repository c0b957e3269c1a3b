#include "storage/file_ops.h"

#include <gtest/gtest.h>

#include "support/faulty_file_system.h"
#include "support/memory_file_system.h"

namespace prm::storage {
namespace {

const std::u16string kFolder = u"C:\\app\\data";
const std::u16string kTarget = u"C:\\app\\data\\palette.dat";

struct FileOpsTest : ::testing::Test {
    FileOpsTest() { memory.folders.insert(kFolder); }
    test::MemoryFileSystem memory;
};

TEST_F(FileOpsTest, AtomicWriteReplacesTarget) {
    memory.files[kTarget] = {1};
    std::u16string message;
    const std::vector<uint8_t> bytes = {4, 5, 6};
    ASSERT_TRUE(WriteFileAtomically(memory, kTarget, bytes, message));
    EXPECT_EQ(memory.files[kTarget], bytes);
    EXPECT_EQ(memory.files.count(kTarget + u".tmp"), 0u);
}

// Fails each operation of the write in turn: the target keeps its old bytes and no ".tmp" remains.
TEST_F(FileOpsTest, AnyFailedStepLeavesTargetAndNoTemporary) {
    const std::vector<uint8_t> old = {1, 2, 3};
    for (int step = 1; step <= 4; ++step) {  // create, write, flush, move
        SCOPED_TRACE(step);
        memory.files.clear();
        memory.files[kTarget] = old;
        test::FaultyFileSystem faulty(memory);
        faulty.FailAt(step, win_error::kDiskFull);
        std::u16string message;
        const std::vector<uint8_t> bytes(100, 7);
        EXPECT_FALSE(WriteFileAtomically(faulty, kTarget, bytes, message));
        EXPECT_EQ(memory.files[kTarget], old);
        EXPECT_EQ(memory.files.count(kTarget + u".tmp"), 0u);
        if (step == 1) {
            EXPECT_EQ(message.rfind(u"임시 파일을 만들 수 없습니다: ", 0), 0u);
        } else {
            EXPECT_EQ(message.rfind(u"파일을 기록하지 못했습니다: ", 0), 0u);
            EXPECT_NE(message.find(u" (오류 112) 기존 파일은 그대로입니다."), std::u16string::npos);
        }
    }
}

TEST_F(FileOpsTest, ReadWholeFileLimitsAndErrors) {
    std::vector<uint8_t> bytes = {9};
    uint32_t error = 0;
    EXPECT_FALSE(ReadWholeFile(memory, kTarget, bytes, error));
    EXPECT_TRUE(IsMissingFileError(error));
    EXPECT_TRUE(bytes.empty());

    memory.files[kTarget] = {};
    EXPECT_TRUE(ReadWholeFile(memory, kTarget, bytes, error));
    EXPECT_EQ(error, 0u);

    memory.files[kTarget].assign(kMaxReadSize, 0);
    EXPECT_FALSE(ReadWholeFile(memory, kTarget, bytes, error));
    memory.files[kTarget].pop_back();
    EXPECT_TRUE(ReadWholeFile(memory, kTarget, bytes, error));
    EXPECT_EQ(bytes.size(), kMaxReadSize - 1);
}

TEST_F(FileOpsTest, ArchiveNamesByLocalTimeAndNeverOverwrites) {
    memory.files[kTarget] = {1};
    std::u16string archived;
    ASSERT_TRUE(ArchiveDamagedFile(memory, kTarget, archived));
    EXPECT_EQ(archived, kTarget + u".broken-20261216-090507");
    EXPECT_EQ(memory.files.count(kTarget), 0u);

    memory.files[kTarget] = {2};
    EXPECT_FALSE(ArchiveDamagedFile(memory, kTarget, archived));
    EXPECT_EQ(memory.files[kTarget], std::vector<uint8_t>{2});
    EXPECT_EQ(memory.files[archived], std::vector<uint8_t>{1});
}

TEST(FormatErrorText, TrimsTrailingBreaksAndAppendsCode) {
    EXPECT_EQ(FormatErrorText(u"Access is denied. \r\n", 5), u"Access is denied. (오류 5)");
    EXPECT_EQ(FormatErrorText(u"", 4294967295u), u" (오류 4294967295)");
}

}  // namespace
}  // namespace prm::storage
