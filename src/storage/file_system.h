#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace prm::storage {

// Windows error codes are the currency of every file failure, whatever the platform, because the messages the
// user sees embed them ("... (오류 5)"). The POSIX implementation maps errno onto the same codes.
namespace win_error {
constexpr uint32_t kFileNotFound = 2;
constexpr uint32_t kPathNotFound = 3;
constexpr uint32_t kAccessDenied = 5;
constexpr uint32_t kNotEnoughMemory = 8;
constexpr uint32_t kWriteFault = 29;
constexpr uint32_t kFileExists = 80;
constexpr uint32_t kDiskFull = 112;
constexpr uint32_t kAlreadyExists = 183;
constexpr uint32_t kFileTooLarge = 223;
}  // namespace win_error

enum class PathKind { kMissing, kFile, kDirectory };

struct LocalTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// An open file being written. Closing happens on destruction; its failure is not reported (the data was already
// flushed and checked).
class WritableFile {
public:
    virtual ~WritableFile() = default;
    // One write that must report the full count.
    [[nodiscard]] virtual bool Write(std::span<const uint8_t> bytes, uint32_t& error) = 0;
    [[nodiscard]] virtual bool Flush(uint32_t& error) = 0;
};

// Everything the storage code needs from the operating system. Real implementations: file_system_win.cpp and
// file_system_posix.cpp; tests add an in-memory one and one that fails on a chosen operation.
// Paths are Windows-style ('\' separators); the POSIX implementation maps them.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    [[nodiscard]] virtual PathKind Query(const std::u16string& path, uint32_t& error) = 0;
    [[nodiscard]] virtual bool CreateFolder(const std::u16string& path, uint32_t& error) = 0;
    // Reads the whole file when it is smaller than maxSize; a larger one fails (error may be 0).
    [[nodiscard]] virtual bool ReadAll(const std::u16string& path,
                                       uint64_t maxSize,
                                       std::vector<uint8_t>& bytes,
                                       uint32_t& error) = 0;
    // Creates (or truncates) for writing, no sharing, write-through.
    [[nodiscard]] virtual std::unique_ptr<WritableFile> CreateForWrite(const std::u16string& path, uint32_t& error) = 0;
    [[nodiscard]] virtual bool MoveReplace(const std::u16string& from, const std::u16string& to, uint32_t& error) = 0;
    [[nodiscard]] virtual bool MoveNoReplace(const std::u16string& from, const std::u16string& to, uint32_t& error) = 0;
    [[nodiscard]] virtual bool Remove(const std::u16string& path, uint32_t& error) = 0;
    // The start-up write test: a one-byte probe file that disappears when closed (delete-on-close, so even a crash
    // leaves nothing behind). On failure `error` is the code of the step that failed.
    [[nodiscard]] virtual bool ProbeWrite(const std::u16string& path, uint32_t& error) = 0;
    // The system's text for an error code, without trailing line breaks; empty when the system has none.
    [[nodiscard]] virtual std::u16string SystemErrorText(uint32_t code) = 0;
    [[nodiscard]] virtual LocalTime Now() = 0;
};

}  // namespace prm::storage
