#pragma once

#include <string>
#include <string_view>

#include "storage/file_system.h"

namespace prm::tools {

// The storage code finds its files beside a (pretend) executable; the tool works on any folder. This adapter
// gives the storage code a virtual data folder and maps it onto the folder named on the command line. Every
// other path passes through unchanged.
inline constexpr std::u16string_view kVirtualExecutable = u"<paromin-data>\\paromin.exe";

class DataDirFileSystem final : public storage::FileSystem {
public:
    // `dataDir` is the real folder, without a trailing separator.
    DataDirFileSystem(storage::FileSystem& inner, std::u16string dataDir);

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

    [[nodiscard]] std::u16string Map(const std::u16string& path) const;

private:
    storage::FileSystem& inner_;
    std::u16string virtualFolder_;
    std::u16string dataDir_;
};

// Points the storage code's data folder at the virtual one that DataDirFileSystem maps.
void UseVirtualDataFolder();

// The folder as typed, without trailing separators (a bare root keeps its one).
std::u16string TrimDataDir(std::u16string_view dataDir);

}  // namespace prm::tools
