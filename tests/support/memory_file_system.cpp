#include "support/memory_file_system.h"

namespace prm::test {

using storage::PathKind;
namespace win_error = storage::win_error;

namespace {

std::u16string ParentOf(const std::u16string& path) {
    const size_t slash = path.find_last_of(u"\\/");
    return slash == std::u16string::npos ? std::u16string() : path.substr(0, slash);
}

class MemoryWritableFile final : public storage::WritableFile {
public:
    explicit MemoryWritableFile(std::vector<uint8_t>& target) : target_(target) {}
    bool Write(std::span<const uint8_t> bytes, uint32_t&) override {
        target_.insert(target_.end(), bytes.begin(), bytes.end());
        return true;
    }
    bool Flush(uint32_t&) override { return true; }

private:
    std::vector<uint8_t>& target_;
};

}  // namespace

MemoryFileSystem::MemoryFileSystem() = default;

bool MemoryFileSystem::ParentUsable(const std::u16string& path, uint32_t& error) const {
    const std::u16string parent = ParentOf(path);
    if (!parent.empty() && !folders.count(parent)) {
        error = win_error::kPathNotFound;
        return false;
    }
    if (readOnlyFolders.count(parent)) {
        error = win_error::kAccessDenied;
        return false;
    }
    return true;
}

PathKind MemoryFileSystem::Query(const std::u16string& path, uint32_t& error) {
    if (folders.count(path)) {
        return PathKind::kDirectory;
    }
    if (files.count(path)) {
        return PathKind::kFile;
    }
    error = folders.count(ParentOf(path)) ? win_error::kFileNotFound : win_error::kPathNotFound;
    return PathKind::kMissing;
}

bool MemoryFileSystem::CreateFolder(const std::u16string& path, uint32_t& error) {
    if (folders.count(path) || files.count(path)) {
        error = win_error::kAlreadyExists;
        return false;
    }
    const std::u16string parent = ParentOf(path);
    if (!parent.empty() && !folders.count(parent)) {
        error = win_error::kPathNotFound;
        return false;
    }
    folders.insert(path);
    return true;
}

bool MemoryFileSystem::ReadAll(const std::u16string& path,
                               uint64_t maxSize,
                               std::vector<uint8_t>& bytes,
                               uint32_t& error) {
    auto it = files.find(path);
    if (it == files.end()) {
        error = folders.count(ParentOf(path)) ? win_error::kFileNotFound : win_error::kPathNotFound;
        return false;
    }
    if (it->second.size() >= maxSize) {
        error = 0;
        return false;
    }
    bytes = it->second;
    return true;
}

std::unique_ptr<storage::WritableFile> MemoryFileSystem::CreateForWrite(const std::u16string& path, uint32_t& error) {
    if (!ParentUsable(path, error)) {
        return nullptr;
    }
    if (folders.count(path)) {
        error = win_error::kAccessDenied;
        return nullptr;
    }
    auto& target = files[path];
    target.clear();
    return std::make_unique<MemoryWritableFile>(target);
}

bool MemoryFileSystem::MoveReplace(const std::u16string& from, const std::u16string& to, uint32_t& error) {
    auto it = files.find(from);
    if (it == files.end()) {
        error = win_error::kFileNotFound;
        return false;
    }
    if (!ParentUsable(to, error)) {
        return false;
    }
    std::vector<uint8_t> bytes = std::move(it->second);
    files.erase(it);
    files[to] = std::move(bytes);
    return true;
}

bool MemoryFileSystem::MoveNoReplace(const std::u16string& from, const std::u16string& to, uint32_t& error) {
    if (files.count(to) || folders.count(to)) {
        error = win_error::kAlreadyExists;
        return false;
    }
    return MoveReplace(from, to, error);
}

bool MemoryFileSystem::Remove(const std::u16string& path, uint32_t& error) {
    if (!files.erase(path)) {
        error = win_error::kFileNotFound;
        return false;
    }
    return true;
}

bool MemoryFileSystem::ProbeWrite(const std::u16string& path, uint32_t& error) {
    return ParentUsable(path, error);
}

std::u16string MemoryFileSystem::SystemErrorText(uint32_t code) {
    return u"system text " + std::u16string(1, static_cast<char16_t>(u'0' + code % 10)) + u".\r\n";
}

}  // namespace prm::test
