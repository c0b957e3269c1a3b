#include "backup/legacy_import.h"

#include <vector>

#include "base/utf8.h"
#include "expander/snippet_payload.h"
#include "palette/palette_convert.h"
#include "palette/palette_payload.h"
#include "storage/byte_buffer.h"
#include "storage/data_folder.h"
#include "storage/file_ops.h"

namespace prm::backup {

namespace {

using security::LoadStatus;

constexpr uint32_t kLegacyMagic = storage::MagicValue("PRMD");
constexpr uint16_t kLegacyVersion = 1;
constexpr size_t kLegacyHeaderSize = 12;

const std::u16string kPortableExists =
    u"이 프로그램 폴더의 data에 이미 자료가 있어 가져오지 않았습니다. 기존 포터블 자료를 덮어쓰지 않습니다.";
const std::u16string kFolderUnusable = u"data 폴더에 쓸 수 없어 가져오지 않았습니다.";
const std::u16string kPaletteUnreadable =
    u"이전 기호판 파일을 열 수 없습니다. 다른 Windows 계정에서 만들었거나 손상된 파일입니다. 원본은 그대로 둡니다.";
const std::u16string kSnippetsUnreadable =
    u"이전 상용구 파일을 열 수 없습니다. 다른 Windows 계정에서 만들었거나 손상된 파일입니다. 원본은 그대로 둡니다.";
const std::u16string kNothingToImport = u"가져올 이전 자료가 없습니다.";
const std::u16string kPaletteDiffers = u"기호판을 다시 열어 비교했더니 내용이 달랐습니다.";
const std::u16string kSnippetsDiffer = u"상용구를 다시 열어 비교했더니 내용이 달랐습니다.";

std::u16string Decimal(size_t value) {
    return base::AsciiToUtf16(std::to_string(value));
}

bool IsFile(storage::FileSystem& fs, const std::u16string& path) {
    uint32_t error = 0;
    return fs.Query(path, error) == storage::PathKind::kFile;
}

// Reads one legacy file and parses it; a payload its parser rejects counts as a bad file.
template <typename Parse>
LegacyReadStatus ReadAndParse(storage::FileSystem& fs,
                              const std::u16string& path,
                              security::FileKind kind,
                              LegacyUnprotector& unprotector,
                              Parse parse) {
    security::SecureBytes plain;
    const LegacyReadStatus status = ReadLegacyFile(fs, path, kind, unprotector, plain);
    if (status != LegacyReadStatus::kRead) {
        return status;
    }
    return parse(plain.Span()) ? LegacyReadStatus::kRead : LegacyReadStatus::kBad;
}

bool SaveAndCompare(storage::FileSystem& fs,
                    security::VaultState& vault,
                    const palette::PaletteData* palette,
                    const std::vector<expander::Snippet>* snippets,
                    std::u16string& failure) {
    if (palette != nullptr && !security::SavePaletteFile(fs, vault, *palette, failure)) {
        return false;
    }
    if (snippets != nullptr && !security::SaveSnippetsFile(fs, vault, *snippets, failure)) {
        return false;
    }
    // Compared field by field as saved (every field of a category and of a snippet): what the user gets must be
    // what the previous version held, not merely something that opens.
    if (palette != nullptr) {
        palette::PaletteData reloaded;
        if (security::LoadPaletteFile(fs, vault, reloaded) != LoadStatus::kOk || reloaded != *palette) {
            failure = kPaletteDiffers;
            return false;
        }
    }
    if (snippets != nullptr) {
        std::vector<expander::Snippet> reloaded;
        if (security::LoadSnippetsFile(fs, vault, reloaded) != LoadStatus::kOk || reloaded != *snippets) {
            failure = kSnippetsDiffer;
            return false;
        }
    }
    return true;
}

}  // namespace

LegacyReadStatus ParseLegacyFile(std::span<const uint8_t> file,
                                 security::FileKind expected,
                                 LegacyUnprotector& unprotector,
                                 security::SecureBytes& plain) {
    plain.Clear();
    if (file.size() < kLegacyHeaderSize || storage::LoadU32(file, 0) != kLegacyMagic ||
        storage::LoadU16(file, 4) != kLegacyVersion || storage::LoadU16(file, 6) != static_cast<uint16_t>(expected) ||
        uint64_t{storage::LoadU32(file, 8)} != file.size() - kLegacyHeaderSize) {
        return LegacyReadStatus::kBad;
    }
    security::SecureBytes result;
    if (!unprotector.Unprotect(file.subspan(kLegacyHeaderSize), result)) {
        return LegacyReadStatus::kBad;
    }
    plain = std::move(result);
    return LegacyReadStatus::kRead;
}

LegacyReadStatus ReadLegacyFile(storage::FileSystem& fs,
                                const std::u16string& path,
                                security::FileKind expected,
                                LegacyUnprotector& unprotector,
                                security::SecureBytes& plain) {
    std::vector<uint8_t> file;
    uint32_t error = 0;
    if (!storage::ReadWholeFile(fs, path, file, error)) {
        return storage::IsMissingFileError(error) ? LegacyReadStatus::kMissing : LegacyReadStatus::kUnreadable;
    }
    return ParseLegacyFile(file, expected, unprotector, plain);
}

bool LegacyDataExists(storage::FileSystem& fs, const std::u16string& legacyFolder) {
    return !legacyFolder.empty() &&
           (IsFile(fs, legacyFolder + u"\\palette.dat") || IsFile(fs, legacyFolder + u"\\snippets.dat"));
}

bool PortableDataExists(storage::FileSystem& fs) {
    return storage::FileExists(fs, storage::PalettePath()) || storage::FileExists(fs, storage::SnippetsPath());
}

bool ImportLegacyData(storage::FileSystem& fs,
                      security::VaultState& vault,
                      LegacyUnprotector& unprotector,
                      const std::u16string& legacyFolder,
                      LegacyImportResult& result) {
    result = LegacyImportResult{};
    if (PortableDataExists(fs)) {
        result.message = kPortableExists;
        return false;
    }
    if (!storage::DataFolderUsable()) {
        result.message = kFolderUnusable;
        return false;
    }
    std::vector<palette::PaletteCategory> previous;
    const LegacyReadStatus paletteStatus =
        ReadAndParse(fs, legacyFolder + u"\\palette.dat", security::FileKind::kPalette, unprotector,
                     [&](std::span<const uint8_t> bytes) { return palette::ParsePreviousPalette(bytes, previous); });
    if (paletteStatus == LegacyReadStatus::kBad || paletteStatus == LegacyReadStatus::kUnreadable) {
        result.message = kPaletteUnreadable;
        return false;
    }
    std::vector<expander::Snippet> snippets;
    const LegacyReadStatus snippetsStatus =
        ReadAndParse(fs, legacyFolder + u"\\snippets.dat", security::FileKind::kSnippets, unprotector,
                     [&](std::span<const uint8_t> bytes) { return expander::ParseSnippets(bytes, snippets); });
    if (snippetsStatus == LegacyReadStatus::kBad || snippetsStatus == LegacyReadStatus::kUnreadable) {
        result.message = kSnippetsUnreadable;
        return false;
    }
    const bool hasPalette = paletteStatus == LegacyReadStatus::kRead;
    const bool hasSnippets = snippetsStatus == LegacyReadStatus::kRead;
    if (!hasPalette && !hasSnippets) {
        result.message = kNothingToImport;
        return false;
    }

    vault.SetMode(security::ProtectionMode::kDefault);
    vault.UnlockedKeys().ForgetUnlockedKey();
    palette::PaletteData palette;
    if (hasPalette) {
        palette = palette::ConvertPreviousPalette(previous);
    }
    std::u16string failure;
    if (!SaveAndCompare(fs, vault, hasPalette ? &palette : nullptr, hasSnippets ? &snippets : nullptr, failure)) {
        uint32_t ignored = 0;
        (void)fs.Remove(storage::PalettePath(), ignored);
        (void)fs.Remove(storage::SnippetsPath(), ignored);
        result.message = u"가져오지 못했습니다: " + failure + u" 새로 만든 파일은 지웠고 원본은 그대로입니다.";
        return false;
    }

    for (const palette::PaletteCategory& category : palette.categories) {
        (category.archived ? result.archivedCategories : result.otherCategories) += 1;
        for (const palette::PaletteItem& item : category.items) {
            result.items += item.present ? 1 : 0;
        }
    }
    result.snippets = snippets.size();
    result.message =
        u"이전 자료를 가져왔습니다: 기호 " + Decimal(result.items) + u"개, 상용구 " + Decimal(result.snippets) + u"개";
    if (result.archivedCategories > 0) {
        result.message += u", 보관 분류 " + Decimal(result.archivedCategories) + u"개";
    }
    result.message += u". 다시 열어 내용이 같은지 확인했습니다. 원본(" + legacyFolder + u")은 그대로 둡니다.";
    return true;
}

std::u16string LegacyOfferText(const std::u16string& legacyFolder) {
    return u"이전 버전(1.0)이 이 Windows 계정에 저장한 기호판·상용구(텍스트 대치)가 있습니다.\n위치: " + legacyFolder +
           u"\n\n이 프로그램 폴더의 data로 한 번 가져올까요? 원본은 그대로 둡니다.\n\n[아니요]를 누르면 다시 묻지 "
           u"않습니다.";
}

}  // namespace prm::backup
