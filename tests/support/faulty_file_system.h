#pragma once

#include <string>

#include "storage/file_system.h"

namespace prm::test {

// Wraps a file system and makes operation number `failAt` (1-based, counting every call including writes and
// flushes of open files) fail with `error`. With `crash` set, that operation and every later one fail: the
// process "died" there, and the wrapped file system holds exactly what reached the disk before it.
class FaultyFileSystem : public storage::FileSystem {
public:
    explicit FaultyFileSystem(storage::FileSystem& inner) : inner_(inner) {}

    void FailAt(int operation, uint32_t error = storage::win_error::kDiskFull, bool crash = false) {
        failAt_ = operation;
        error_ = error;
        crash_ = crash;
    }
    int Operations() const { return count_; }
    bool Failed() const { return failed_; }

    // Counts one operation; true when it must fail (error set).
    bool Fail(uint32_t& error);

    storage::PathKind Query(const std::u16string& path, uint32_t& error) override;
    bool CreateFolder(const std::u16string& path, uint32_t& error) override;
    bool ReadAll(const std::u16string& path, uint64_t maxSize, std::vector<uint8_t>& bytes, uint32_t& error) override;
    std::unique_ptr<storage::WritableFile> CreateForWrite(const std::u16string& path, uint32_t& error) override;
    bool MoveReplace(const std::u16string& from, const std::u16string& to, uint32_t& error) override;
    bool MoveNoReplace(const std::u16string& from, const std::u16string& to, uint32_t& error) override;
    bool Remove(const std::u16string& path, uint32_t& error) override;
    bool ProbeWrite(const std::u16string& path, uint32_t& error) override;
    std::u16string SystemErrorText(uint32_t code) override { return inner_.SystemErrorText(code); }
    storage::LocalTime Now() override { return inner_.Now(); }

private:
    storage::FileSystem& inner_;
    int failAt_ = 0;
    int count_ = 0;
    uint32_t error_ = 0;
    bool crash_ = false;
    bool failed_ = false;
};

}  // namespace prm::test
