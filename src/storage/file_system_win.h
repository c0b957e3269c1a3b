#pragma once

#include "storage/file_system.h"

namespace prm::storage {

class Win32FileSystem final : public FileSystem {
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

// The process's file system (the Win32 one); main thread and workers may share it, it holds no state.
FileSystem& SystemFiles();

// FormatMessageW's text for a code (system table, no inserts, default language), trailing breaks removed,
// then " (오류 <code>)".
std::u16string FormatSystemError(uint32_t code);

}  // namespace prm::storage
