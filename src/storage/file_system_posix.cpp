#include "storage/file_system_posix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "base/utf8.h"

namespace prm::storage {

namespace {

uint32_t WinErrorFromErrno(int e) {
    switch (e) {
        case ENOENT:
            return win_error::kFileNotFound;
        case ENOTDIR:
            return win_error::kPathNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case EBUSY:
            return win_error::kAccessDenied;
        case EEXIST:
            return win_error::kAlreadyExists;
        case ENOSPC:
        case EDQUOT:
            return win_error::kDiskFull;
        case ENOMEM:
            return win_error::kNotEnoughMemory;
        case EFBIG:
            return win_error::kFileTooLarge;
        default:
            return win_error::kWriteFault;
    }
}

class PosixWritableFile final : public WritableFile {
public:
    explicit PosixWritableFile(int fd) : fd_(fd) {}
    ~PosixWritableFile() override { ::close(fd_); }
    PosixWritableFile(const PosixWritableFile&) = delete;
    PosixWritableFile& operator=(const PosixWritableFile&) = delete;

    bool Write(std::span<const uint8_t> bytes, uint32_t& error) override {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                if (errno == EINTR) {
                    continue;
                }
                error = WinErrorFromErrno(errno);
                return false;
            }
            done += static_cast<size_t>(n);
        }
        return true;
    }

    bool Flush(uint32_t& error) override {
        if (::fsync(fd_) != 0) {
            error = WinErrorFromErrno(errno);
            return false;
        }
        return true;
    }

private:
    int fd_;
};

}  // namespace

std::string NativePath(const std::u16string& path) {
    std::string native = base::Utf16ToUtf8(path);
    for (char& c : native) {
        if (c == '\\') {
            c = '/';
        }
    }
    return native;
}

PathKind PosixFileSystem::Query(const std::u16string& path, uint32_t& error) {
    struct stat st {};
    if (::stat(NativePath(path).c_str(), &st) != 0) {
        error = WinErrorFromErrno(errno);
        return PathKind::kMissing;
    }
    return S_ISDIR(st.st_mode) ? PathKind::kDirectory : PathKind::kFile;
}

bool PosixFileSystem::CreateFolder(const std::u16string& path, uint32_t& error) {
    if (::mkdir(NativePath(path).c_str(), 0777) != 0) {
        error = WinErrorFromErrno(errno);
        return false;
    }
    return true;
}

bool PosixFileSystem::ReadAll(const std::u16string& path,
                              uint64_t maxSize,
                              std::vector<uint8_t>& bytes,
                              uint32_t& error) {
    const int fd = ::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = WinErrorFromErrno(errno);
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) < maxSize;
    if (!ok) {
        error = S_ISDIR(st.st_mode) ? win_error::kAccessDenied : 0;
    } else {
        bytes.resize(static_cast<size_t>(st.st_size));
        size_t done = 0;
        while (ok && done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                error = n < 0 ? WinErrorFromErrno(errno) : 0;
                ok = false;
                break;
            }
            done += static_cast<size_t>(n);
        }
    }
    ::close(fd);
    return ok;
}

std::unique_ptr<WritableFile> PosixFileSystem::CreateForWrite(const std::u16string& path, uint32_t& error) {
    const int fd = ::open(NativePath(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = WinErrorFromErrno(errno);
        return nullptr;
    }
    return std::make_unique<PosixWritableFile>(fd);
}

bool PosixFileSystem::MoveReplace(const std::u16string& from, const std::u16string& to, uint32_t& error) {
    if (::rename(NativePath(from).c_str(), NativePath(to).c_str()) != 0) {
        error = WinErrorFromErrno(errno);
        return false;
    }
    return true;
}

bool PosixFileSystem::MoveNoReplace(const std::u16string& from, const std::u16string& to, uint32_t& error) {
    // link + unlink refuses an existing target atomically, which rename cannot do portably.
    const std::string source = NativePath(from);
    if (::link(source.c_str(), NativePath(to).c_str()) != 0) {
        error = errno == EEXIST ? win_error::kAlreadyExists : WinErrorFromErrno(errno);
        return false;
    }
    ::unlink(source.c_str());
    return true;
}

bool PosixFileSystem::Remove(const std::u16string& path, uint32_t& error) {
    if (::unlink(NativePath(path).c_str()) != 0) {
        error = WinErrorFromErrno(errno);
        return false;
    }
    return true;
}

bool PosixFileSystem::ProbeWrite(const std::u16string& path, uint32_t& error) {
    const std::string native = NativePath(path);
    const int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = WinErrorFromErrno(errno);
        return false;
    }
    ::unlink(native.c_str());
    const uint8_t zero = 0;
    const bool ok = ::write(fd, &zero, 1) == 1;
    if (!ok) {
        error = WinErrorFromErrno(errno);
    }
    ::close(fd);
    return ok;
}

std::u16string PosixFileSystem::SystemErrorText(uint32_t code) {
    switch (code) {
        case win_error::kFileNotFound:
            return u"지정된 파일을 찾을 수 없습니다.";
        case win_error::kPathNotFound:
            return u"지정된 경로를 찾을 수 없습니다.";
        case win_error::kAccessDenied:
            return u"액세스가 거부되었습니다.";
        case win_error::kDiskFull:
            return u"디스크 공간이 부족합니다.";
        default:
            return u"";
    }
}

LocalTime PosixFileSystem::Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace prm::storage
