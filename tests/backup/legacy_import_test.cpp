#include "backup/legacy_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "base/utf8.h"
#include "expander/snippet_payload.h"
#include "palette/palette_convert.h"
#include "palette/palette_model.h"
#include "palette/palette_payload.h"
#include "security/data_files.h"
#include "security/vault_test_support.h"
#include "storage/data_folder.h"
#include "support/faulty_file_system.h"
#include "support/legacy_files.h"

namespace prm::backup::test {
namespace {

const std::u16string kLegacyFolder = u"C:\\Users\\me\\AppData\\Local\\Paromin";

// Stands in for the system's data protection: a blob is "DPAPI" + the plain bytes, and only this account's blobs
// open. It also records that the plain copy it handed out was taken over by the caller.
class FakeUnprotector : public LegacyUnprotector {
public:
    bool Unprotect(std::span<const uint8_t> blob, security::SecureBytes& plain) override {
        ++calls;
        if (blob.size() < 5 || !std::equal(blob.begin(), blob.begin() + 5, kTag.begin())) {
            return false;
        }
        plain.Raw().assign(blob.begin() + 5, blob.end());
        return true;
    }
    static std::vector<uint8_t> Protect(std::span<const uint8_t> plain) {
        std::vector<uint8_t> blob(kTag.size() + plain.size());
        std::copy(kTag.begin(), kTag.end(), blob.begin());
        std::copy(plain.begin(), plain.end(), blob.begin() + static_cast<ptrdiff_t>(kTag.size()));
        return blob;
    }
    int calls = 0;

private:
    static constexpr std::array<uint8_t, 5> kTag = {'D', 'P', 'A', 'P', 'I'};
};

using prm::test::LegacyFile;

// A previous-format palette: one known category that maps onto a fixed one, and one of the user's own, which the
// conversion keeps as an archived category.
std::vector<uint8_t> PreviousPalettePayload() {
    using palette::PaletteItem;
    return prm::test::PreviousPalettePayload(
        {{u"", u"Personal", true, false, {PaletteItem::Text(u"내 이메일"), PaletteItem::Blank()}},
         {u"", u"내 분류", false, false, {PaletteItem::Text(u"★"), PaletteItem::Text(u"☆"), PaletteItem::Text(u"♣")}}});
}

std::vector<expander::Snippet> PreviousSnippets() {
    return {{u"ㄱㅅ", u"감사합니다", u"", false}, {u"btw", u"by the way", u"", false}};
}

std::vector<uint8_t> SnippetsPayload(const std::vector<expander::Snippet>& list) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(expander::SerializeSnippets(list, bytes));
    return bytes;
}

class LegacyImportTest : public security::test::VaultTest {
public:
    LegacyImportTest() { fs.folders.insert(kLegacyFolder); }
    prm::test::MemoryFileSystem& Files() { return fs; }

    void PutLegacy(const char16_t* name, std::vector<uint8_t> bytes) {
        fs.files[kLegacyFolder + u"\\" + name] = std::move(bytes);
    }
    void PutBoth() {
        PutLegacy(u"palette.dat", LegacyFile(1, FakeUnprotector::Protect(PreviousPalettePayload())));
        PutLegacy(u"snippets.dat", LegacyFile(2, FakeUnprotector::Protect(SnippetsPayload(PreviousSnippets()))));
    }
    std::map<std::u16string, std::vector<uint8_t>> LegacyFiles() const {
        std::map<std::u16string, std::vector<uint8_t>> result;
        for (const auto& [path, bytes] : fs.files) {
            if (path.starts_with(kLegacyFolder)) {
                result[path] = bytes;
            }
        }
        return result;
    }
    bool DataFilesExist() const {
        return fs.files.count(storage::PalettePath()) + fs.files.count(storage::SnippetsPath()) > 0;
    }

    FakeUnprotector unprotector;
};

TEST_F(LegacyImportTest, TheFileHeaderIsCheckedBeforeAnythingIsUnprotected) {
    const std::vector<uint8_t> blob = FakeUnprotector::Protect(SnippetsPayload(PreviousSnippets()));
    const std::vector<uint8_t> good = LegacyFile(2, blob);
    struct Row {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> change;
        security::FileKind kind;
        LegacyReadStatus expected;
    };
    const Row rows[] = {
        {"good", [](auto&) {}, security::FileKind::kSnippets, LegacyReadStatus::kRead},
        {"eleven bytes", [](auto& f) { f.resize(11); }, security::FileKind::kSnippets, LegacyReadStatus::kBad},
        {"other magic", [](auto& f) { f[3] = '2'; }, security::FileKind::kSnippets, LegacyReadStatus::kBad},
        {"version 2", [](auto& f) { f[4] = 2; }, security::FileKind::kSnippets, LegacyReadStatus::kBad},
        {"wrong kind", [](auto&) {}, security::FileKind::kPalette, LegacyReadStatus::kBad},
        {"length one short", [](auto& f) { f.push_back(0); }, security::FileKind::kSnippets, LegacyReadStatus::kBad},
        {"length one long", [](auto& f) { f.pop_back(); }, security::FileKind::kSnippets, LegacyReadStatus::kBad},
        {"huge length", [](auto& f) { f[11] = 0xFF; }, security::FileKind::kSnippets, LegacyReadStatus::kBad},
        {"another account's blob", [](auto& f) { f[12] ^= 1; }, security::FileKind::kSnippets, LegacyReadStatus::kBad},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<uint8_t> file = good;
        row.change(file);
        security::SecureBytes plain;
        EXPECT_EQ(ParseLegacyFile(file, row.kind, unprotector, plain), row.expected);
        EXPECT_EQ(plain.Empty(), row.expected != LegacyReadStatus::kRead);
    }
    security::SecureBytes plain;
    EXPECT_EQ(ReadLegacyFile(fs, kLegacyFolder + u"\\snippets.dat", security::FileKind::kSnippets, unprotector, plain),
              LegacyReadStatus::kMissing);
}

TEST_F(LegacyImportTest, ExistenceChecksLookForFilesOnly) {
    EXPECT_FALSE(LegacyDataExists(fs, kLegacyFolder));
    fs.folders.insert(kLegacyFolder + u"\\palette.dat");
    EXPECT_FALSE(LegacyDataExists(fs, kLegacyFolder)) << "a folder of that name is no data";
    PutLegacy(u"snippets.dat", {1});
    EXPECT_TRUE(LegacyDataExists(fs, kLegacyFolder));
    EXPECT_FALSE(LegacyDataExists(fs, u"")) << "no legacy folder could be found";

    EXPECT_FALSE(PortableDataExists(fs));
    fs.files[storage::SnippetsPath()] = {1};
    EXPECT_TRUE(PortableDataExists(fs));
}

TEST_F(LegacyImportTest, BothFilesAreImportedUnderTheDefaultKeyAndTheOriginalsStay) {
    PutBoth();
    const auto originals = LegacyFiles();
    // An unlocked password mode of an earlier folder in this run must not carry over: the import starts anew.
    vault.SetMode(security::ProtectionMode::kPassword);
    LegacyImportResult result;
    ASSERT_TRUE(ImportLegacyData(fs, vault, unprotector, kLegacyFolder, result)) << result.message.size();

    std::vector<palette::PaletteCategory> previous;
    ASSERT_TRUE(palette::ParsePreviousPalette(PreviousPalettePayload(), previous));
    security::test::VaultContents expected{palette::ConvertPreviousPalette(previous), PreviousSnippets()};
    EXPECT_TRUE(security::test::OpensTo(fs, u"", expected));
    EXPECT_EQ(vault.Mode(), security::ProtectionMode::kDefault);
    EXPECT_EQ(LegacyFiles(), originals);

    size_t items = 0;
    for (const auto& category : expected.palette.categories) {
        items += static_cast<size_t>(
            std::count_if(category.items.begin(), category.items.end(), [](const auto& item) { return item.present; }));
    }
    EXPECT_EQ(result.archivedCategories, 1u);
    EXPECT_EQ(result.otherCategories, palette::kFixedCategoryCount);
    EXPECT_EQ(result.snippets, 2u);
    EXPECT_EQ(result.items, items);
    EXPECT_EQ(result.message, u"이전 자료를 가져왔습니다: 기호 " + base::AsciiToUtf16(std::to_string(items)) +
                                  u"개, 상용구 2개, 보관 분류 1개. 다시 열어 내용이 같은지 확인했습니다. 원본(" +
                                  kLegacyFolder + u")은 그대로 둡니다.");
}

TEST_F(LegacyImportTest, OnlySnippetsWritesNoPalette) {
    PutLegacy(u"snippets.dat", LegacyFile(2, FakeUnprotector::Protect(SnippetsPayload(PreviousSnippets()))));
    LegacyImportResult result;
    ASSERT_TRUE(ImportLegacyData(fs, vault, unprotector, kLegacyFolder, result));
    EXPECT_EQ(fs.files.count(storage::PalettePath()), 0u);
    EXPECT_EQ(result.message,
              u"이전 자료를 가져왔습니다: 기호 0개, 상용구 2개. 다시 열어 내용이 같은지 "
              u"확인했습니다. 원본(" +
                  kLegacyFolder + u")은 그대로 둡니다.");
}

TEST_F(LegacyImportTest, RefusalsWriteNothing) {
    struct Row {
        const char* name;
        std::function<void(LegacyImportTest&)> setUp;
        std::u16string message;
    };
    const Row rows[] = {
        {"portable data present",
         [](LegacyImportTest& t) {
             t.PutBoth();
             t.Files().files[storage::SnippetsPath()] = {7};
         },
         u"이 프로그램 폴더의 data에 이미 자료가 있어 가져오지 않았습니다. 기존 포터블 자료를 덮어쓰지 않습니다."},
        {"folder not writable",
         [](LegacyImportTest& t) {
             t.PutBoth();
             storage::SetDataFolderUsable(false);
         },
         u"data 폴더에 쓸 수 없어 가져오지 않았습니다."},
        {"garbage palette blob",
         [](LegacyImportTest& t) {
             t.PutBoth();
             t.PutLegacy(u"palette.dat", LegacyFile(1, std::vector<uint8_t>(40, 0xAB)));
         },
         u"이전 기호판 파일을 열 수 없습니다. 다른 Windows 계정에서 만들었거나 손상된 파일입니다. 원본은 그대로 "
         u"둡니다."},
        {"palette payload of the wrong kind",
         [](LegacyImportTest& t) {
             t.PutBoth();
             t.PutLegacy(u"palette.dat", LegacyFile(1, FakeUnprotector::Protect(SnippetsPayload(PreviousSnippets()))));
         },
         u"이전 기호판 파일을 열 수 없습니다. 다른 Windows 계정에서 만들었거나 손상된 파일입니다. 원본은 그대로 "
         u"둡니다."},
        {"snippets from another account",
         [](LegacyImportTest& t) {
             t.PutBoth();
             t.PutLegacy(u"snippets.dat", LegacyFile(2, std::vector<uint8_t>{'X', 'P', 'A', 'P', 'I', 1}));
         },
         u"이전 상용구 파일을 열 수 없습니다. 다른 Windows 계정에서 만들었거나 손상된 파일입니다. 원본은 그대로 "
         u"둡니다."},
        {"nothing there", [](LegacyImportTest&) {}, u"가져올 이전 자료가 없습니다."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fs.files.clear();
        row.setUp(*this);
        const auto before = fs.files;
        LegacyImportResult result;
        EXPECT_FALSE(ImportLegacyData(fs, vault, unprotector, kLegacyFolder, result));
        EXPECT_EQ(result.message, row.message);
        EXPECT_EQ(fs.files, before);
        storage::SetDataFolderUsable(true);
    }
}

// A disk that gives back other bytes than were written: the comparison after the save catches it, names the file
// and removes what the import wrote.
class CorruptingReads : public prm::test::MemoryFileSystem {
public:
    std::u16string corrupted;
    bool ReadAll(const std::u16string& path, uint64_t maxSize, std::vector<uint8_t>& bytes, uint32_t& error) override {
        if (!MemoryFileSystem::ReadAll(path, maxSize, bytes, error)) {
            return false;
        }
        if (path == corrupted && !bytes.empty()) {
            bytes.back() ^= 1;
        }
        return true;
    }
};

TEST_F(LegacyImportTest, ADifferenceOnReadingBackIsReportedAndTheNewFilesGo) {
    struct Row {
        std::u16string file;
        std::u16string failure;
    };
    for (const Row& row : {Row{storage::PalettePath(), u"기호판을 다시 열어 비교했더니 내용이 달랐습니다."},
                           Row{storage::SnippetsPath(), u"상용구를 다시 열어 비교했더니 내용이 달랐습니다."}}) {
        SCOPED_TRACE(std::string(row.file.begin(), row.file.end()));
        CorruptingReads disk;
        disk.folders = fs.folders;
        disk.corrupted = row.file;
        PutBoth();
        disk.files = fs.files;
        LegacyImportResult result;
        EXPECT_FALSE(ImportLegacyData(disk, vault, unprotector, kLegacyFolder, result));
        EXPECT_EQ(result.message,
                  u"가져오지 못했습니다: " + row.failure + u" 새로 만든 파일은 지웠고 원본은 그대로입니다.");
        EXPECT_EQ(disk.files.count(storage::PalettePath()) + disk.files.count(storage::SnippetsPath()), 0u);
    }
}

// A write that fails (or a disk that stops) anywhere in the import leaves no data file behind and the legacy
// files untouched, so the next start offers the import again.
TEST_F(LegacyImportTest, AFailureAtAnyOperationLeavesNoDataFile) {
    PutBoth();
    const auto originals = fs.files;
    const auto legacyOriginals = LegacyFiles();
    int failures = 0;
    for (int failAt = 1;; ++failAt) {
        SCOPED_TRACE("operation " + std::to_string(failAt));
        fs.files = originals;
        prm::test::FaultyFileSystem faulty(fs);
        faulty.FailAt(failAt, storage::win_error::kDiskFull, false);
        LegacyImportResult result;
        const bool imported = ImportLegacyData(faulty, vault, unprotector, kLegacyFolder, result);
        if (!faulty.Failed()) {
            EXPECT_TRUE(imported);
            break;
        }
        if (imported) {
            continue;  // the failed operation was one the import may do without (a leftover's removal)
        }
        ++failures;
        EXPECT_FALSE(DataFilesExist());
        EXPECT_EQ(LegacyFiles(), legacyOriginals);
    }
    EXPECT_GT(failures, 8);
}

}  // namespace
}  // namespace prm::backup::test
