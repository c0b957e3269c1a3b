#include "storage/file_ops.h"

#include <cstdio>

#include "base/utf8.h"

namespace prm::storage {

bool ReadWholeFile(FileSystem& fs, const std::u16string& path, std::vector<uint8_t>& bytes, uint32_t& error) {
    bytes.clear();
    error = 0;
    if (!fs.ReadAll(path, kMaxReadSize, bytes, error)) {
        bytes.clear();
        return false;
    }
    error = 0;
    return true;
}

bool WriteFileAtomically(FileSystem& fs,
                         const std::u16string& path,
                         std::span<const uint8_t> bytes,
                         std::u16string& message) {
    const std::u16string temporary = path + u".tmp";
    uint32_t error = 0;
    {
        auto file = fs.CreateForWrite(temporary, error);
        if (!file) {
            message = u"임시 파일을 만들 수 없습니다: " + FormatSystemError(fs, error);
            return false;
        }
        bool ok = file->Write(bytes, error) && file->Flush(error);
        file.reset();
        if (ok && fs.MoveReplace(temporary, path, error)) {
            return true;
        }
    }
    uint32_t ignored = 0;
    (void)fs.Remove(temporary, ignored);
    message = u"파일을 기록하지 못했습니다: " + FormatSystemError(fs, error) + u" 기존 파일은 그대로입니다.";
    return false;
}

bool ArchiveDamagedFile(FileSystem& fs, const std::u16string& path, std::u16string& newPath) {
    const LocalTime t = fs.Now();
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, ".broken-%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    newPath = path + base::AsciiToUtf16(suffix);
    uint32_t error = 0;
    return fs.MoveNoReplace(path, newPath, error);
}

bool FileExists(FileSystem& fs, const std::u16string& path) {
    uint32_t error = 0;
    return fs.Query(path, error) == PathKind::kFile;
}

std::u16string FormatErrorText(std::u16string systemText, uint32_t code) {
    while (!systemText.empty() &&
           (systemText.back() == u'\r' || systemText.back() == u'\n' || systemText.back() == u' ')) {
        systemText.pop_back();
    }
    return systemText + u" (오류 " + base::AsciiToUtf16(std::to_string(code)) + u")";
}

std::u16string FormatSystemError(FileSystem& fs, uint32_t code) {
    return FormatErrorText(fs.SystemErrorText(code), code);
}

}  // namespace prm::storage
