#pragma once

#include <map>
#include <set>
#include <string>

#include "storage/file_system.h"

namespace prm::test {

// A whole file system in memory, with Windows error codes, for storage tests that must not touch the disk.
// Paths compare exactly; folders must be created before files go into them.
class MemoryFileSystem : public storage::FileSystem {
public:
    MemoryFileSystem();

    storage::PathKind Query(const std::u16string& path, uint32_t& error) override;
    bool CreateFolder(const std::u16string& path, uint32_t& error) override;
    bool ReadAll(const std::u16string& path, uint64_t maxSize, std::vector<uint8_t>& bytes, uint32_t& error) override;
    std::unique_ptr<storage::WritableFile> CreateForWrite(const std::u16string& path, uint32_t& error) override;
    bool MoveReplace(const std::u16string& from, const std::u16string& to, uint32_t& error) override;
    bool MoveNoReplace(const std::u16string& from, const std::u16string& to, uint32_t& error) override;
    bool Remove(const std::u16string& path, uint32_t& error) override;
    bool ProbeWrite(const std::u16string& path, uint32_t& error) override;
    std::u16string SystemErrorText(uint32_t code) override;
    storage::LocalTime Now() override { return now; }

    // Direct access for tests.
    std::map<std::u16string, std::vector<uint8_t>> files;
    std::set<std::u16string> folders;
    std::set<std::u16string> readOnlyFolders;  // creating files there fails with access denied
    storage::LocalTime now{2026, 12, 16, 9, 5, 7};

private:
    bool ParentUsable(const std::u16string& path, uint32_t& error) const;
};

}  // namespace prm::test
