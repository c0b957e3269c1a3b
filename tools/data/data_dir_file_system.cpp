#include "data/data_dir_file_system.h"

#include "storage/data_folder.h"

namespace prm::tools {

DataDirFileSystem::DataDirFileSystem(storage::FileSystem& inner, std::u16string dataDir)
    : inner_(inner), virtualFolder_(storage::DataFolderFromExePath(kVirtualExecutable)), dataDir_(std::move(dataDir)) {}

std::u16string DataDirFileSystem::Map(const std::u16string& path) const {
    if (path.starts_with(virtualFolder_) &&
        (path.size() == virtualFolder_.size() || path[virtualFolder_.size()] == u'\\')) {
        return dataDir_ + path.substr(virtualFolder_.size());
    }
    return path;
}

storage::PathKind DataDirFileSystem::Query(const std::u16string& path, uint32_t& error) {
    return inner_.Query(Map(path), error);
}

bool DataDirFileSystem::CreateFolder(const std::u16string& path, uint32_t& error) {
    return inner_.CreateFolder(Map(path), error);
}

bool DataDirFileSystem::ReadAll(const std::u16string& path,
                                uint64_t maxSize,
                                std::vector<uint8_t>& bytes,
                                uint32_t& error) {
    return inner_.ReadAll(Map(path), maxSize, bytes, error);
}

std::unique_ptr<storage::WritableFile> DataDirFileSystem::CreateForWrite(const std::u16string& path, uint32_t& error) {
    return inner_.CreateForWrite(Map(path), error);
}

bool DataDirFileSystem::MoveReplace(const std::u16string& from, const std::u16string& to, uint32_t& error) {
    return inner_.MoveReplace(Map(from), Map(to), error);
}

bool DataDirFileSystem::MoveNoReplace(const std::u16string& from, const std::u16string& to, uint32_t& error) {
    return inner_.MoveNoReplace(Map(from), Map(to), error);
}

bool DataDirFileSystem::Remove(const std::u16string& path, uint32_t& error) {
    return inner_.Remove(Map(path), error);
}

bool DataDirFileSystem::ProbeWrite(const std::u16string& path, uint32_t& error) {
    return inner_.ProbeWrite(Map(path), error);
}

void UseVirtualDataFolder() {
    storage::SetExecutablePath(std::u16string(kVirtualExecutable));
}

std::u16string TrimDataDir(std::u16string_view dataDir) {
    std::u16string trimmed(dataDir);
    while (trimmed.size() > 1 && (trimmed.back() == u'\\' || trimmed.back() == u'/') &&
           !(trimmed.size() == 3 && trimmed[1] == u':')) {
        trimmed.pop_back();
    }
    return trimmed;
}

}  // namespace prm::tools
