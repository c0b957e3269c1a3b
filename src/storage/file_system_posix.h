#pragma once

#include <string>

#include "storage/file_system.h"

namespace prm::storage {

// Native file system for the Linux build (tools and tests). '\' in paths is read as '/'.
class PosixFileSystem final : public FileSystem {
public:
    PathKind Query(const std::u16string& path, uint32_t& error) override;
    bool CreateFolder(const std::u16string& path, uint32_t& error) override;
    bool ReadAll(const std::u16string& path, uint64_t maxSize, std::vector<uint8_t>& bytes, uint32_t& error) override;
    std::unique_ptr<WritableFile> CreateForWrite(const std::u16string& path, uint32_t& error) override;
    bool MoveReplace(const std::u16string& from, const std::u16string& to, uint32_t& error) override;
    bool MoveNoReplace(const std::u16string& from, const std::u16string& to, uint32_t& error) override;
    bool Remove(const std::u16string& path, uint32_t& error) override;
    bool ProbeWrite(const std::u16string& path, uint32_t& error) override;
    std::u16string SystemErrorText(uint32_t code) override;
    LocalTime Now() override;
};

std::string NativePath(const std::u16string& path);

}  // namespace prm::storage
