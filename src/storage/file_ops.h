#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "storage/file_system.h"

namespace prm::storage {

// Files of 64 MiB and more are never read: nothing the program stores can be that large.
constexpr uint64_t kMaxReadSize = 64ull * 1024 * 1024;

// Callers classify the error: 2 and 3 mean the file is missing, anything else that it cannot be read.
[[nodiscard]] bool ReadWholeFile(FileSystem& fs,
                                 const std::u16string& path,
                                 std::vector<uint8_t>& bytes,
                                 uint32_t& error);
[[nodiscard]] inline bool IsMissingFileError(uint32_t error) {
    return error == win_error::kFileNotFound || error == win_error::kPathNotFound;
}

// The only way data files are written: the bytes go to path + ".tmp", are flushed, then moved over the target.
// A failure leaves the previous target untouched and no ".tmp" behind.
[[nodiscard]] bool WriteFileAtomically(FileSystem& fs,
                                       const std::u16string& path,
                                       std::span<const uint8_t> bytes,
                                       std::u16string& message);

// Moves a damaged file aside as path + ".broken-YYYYMMDD-HHMMSS" (never over an existing file).
[[nodiscard]] bool ArchiveDamagedFile(FileSystem& fs, const std::u16string& path, std::u16string& newPath);

[[nodiscard]] bool FileExists(FileSystem& fs, const std::u16string& path);

// The system's text for `code` followed by " (오류 <code>)".
std::u16string FormatSystemError(FileSystem& fs, uint32_t code);
std::u16string FormatErrorText(std::u16string systemText, uint32_t code);

}  // namespace prm::storage
