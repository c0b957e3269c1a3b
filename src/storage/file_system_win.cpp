#include "storage/file_system_win.h"

#include <windows.h>

#include "base/handle_win.h"
#include "base/wide_win.h"
#include "storage/file_ops.h"

namespace prm::storage {

namespace {

class Win32WritableFile final : public WritableFile {
public:
    explicit Win32WritableFile(base::UniqueFileHandle file) : file_(std::move(file)) {}

    bool Write(std::span<const uint8_t> bytes, uint32_t& error) override {
        // One WriteFile call takes at most 4 GiB; nothing the program writes comes near that.
        DWORD written = 0;
        if (bytes.size() > MAXDWORD ||
            !::WriteFile(file_.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
            written != bytes.size()) {
            error = ::GetLastError();
            if (error == 0) {
                error = ERROR_WRITE_FAULT;
            }
            return false;
        }
        return true;
    }

    bool Flush(uint32_t& error) override {
        if (!::FlushFileBuffers(file_.Get())) {
            error = ::GetLastError();
            return false;
        }
        return true;
    }

private:
    base::UniqueFileHandle file_;
};

}  // namespace

PathKind Win32FileSystem::Query(const std::u16string& path, uint32_t& error) {
    const DWORD attributes = ::GetFileAttributesW(base::Wide(path));
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        error = ::GetLastError();
        return PathKind::kMissing;
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? PathKind::kDirectory : PathKind::kFile;
}

bool Win32FileSystem::CreateFolder(const std::u16string& path, uint32_t& error) {
    if (!::CreateDirectoryW(base::Wide(path), nullptr)) {
        error = ::GetLastError();
        return false;
    }
    return true;
}

bool Win32FileSystem::ReadAll(const std::u16string& path,
                              uint64_t maxSize,
                              std::vector<uint8_t>& bytes,
                              uint32_t& error) {
    base::UniqueFileHandle file(::CreateFileW(base::Wide(path), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        error = ::GetLastError();
        return false;
    }
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.Get(), &size) || static_cast<uint64_t>(size.QuadPart) >= maxSize) {
        error = ::GetLastError();
        return false;
    }
    bytes.resize(static_cast<size_t>(size.QuadPart));
    if (bytes.empty()) {
        return true;
    }
    DWORD read = 0;
    if (!::ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
        read != bytes.size()) {
        error = ::GetLastError();
        return false;
    }
    return true;
}

std::unique_ptr<WritableFile> Win32FileSystem::CreateForWrite(const std::u16string& path, uint32_t& error) {
    base::UniqueFileHandle file(::CreateFileW(base::Wide(path), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr));
    if (!file) {
        error = ::GetLastError();
        return nullptr;
    }
    return std::make_unique<Win32WritableFile>(std::move(file));
}

bool Win32FileSystem::MoveReplace(const std::u16string& from, const std::u16string& to, uint32_t& error) {
    if (!::MoveFileExW(base::Wide(from), base::Wide(to), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = ::GetLastError();
        return false;
    }
    return true;
}

bool Win32FileSystem::MoveNoReplace(const std::u16string& from, const std::u16string& to, uint32_t& error) {
    if (!::MoveFileExW(base::Wide(from), base::Wide(to), MOVEFILE_WRITE_THROUGH)) {
        error = ::GetLastError();
        return false;
    }
    return true;
}

bool Win32FileSystem::Remove(const std::u16string& path, uint32_t& error) {
    if (!::DeleteFileW(base::Wide(path))) {
        error = ::GetLastError();
        return false;
    }
    return true;
}

bool Win32FileSystem::ProbeWrite(const std::u16string& path, uint32_t& error) {
    base::UniqueFileHandle probe(::CreateFileW(base::Wide(path), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                               FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    if (!probe) {
        error = ::GetLastError();
        return false;
    }
    const BYTE zero = 0;
    DWORD written = 0;
    if (!::WriteFile(probe.Get(), &zero, 1, &written, nullptr) || written < 1) {
        error = ::GetLastError();
        return false;
    }
    return true;
}

std::u16string Win32FileSystem::SystemErrorText(uint32_t code) {
    wchar_t* buffer = nullptr;
    const DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::u16string text = length && buffer ? base::FromWide(buffer, length) : std::u16string();
    if (buffer) {
        ::LocalFree(buffer);
    }
    return text;
}

LocalTime Win32FileSystem::Now() {
    SYSTEMTIME t{};
    ::GetLocalTime(&t);
    return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

FileSystem& SystemFiles() {
    static Win32FileSystem files;
    return files;
}

std::u16string FormatSystemError(uint32_t code) {
    return storage::FormatSystemError(SystemFiles(), code);
}

}  // namespace prm::storage
