#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backup/backup_build.h"
#include "backup/backup_file.h"
#include "backup/backup_test_support.h"
#include "backup/legacy_import.h"
#include "backup/restore.h"
#include "base/freed_memory_probe.h"
#include "expander/snippet_payload.h"
#include "support/legacy_files.h"

// A backup, its opening, a restore and the legacy import handle every snippet body and the backup's password in
// the clear; none of them may hand such a copy back to the heap unwiped.
namespace prm::backup::test {
namespace {

const std::string kMarker = "bk-Marker-5Rz8";
const std::u16string kMarkerText = u"bk-Marker-5Rz8";

class BackupFreedMemoryTest : public BackupTest {
protected:
    BackupFreedMemoryTest() { contents.snippets.push_back({u"secret", u"본문 " + kMarkerText + u" 끝", u"", false}); }
};

TEST_F(BackupFreedMemoryTest, BuildOpenAndRestoreLeaveNoCopyOfABody) {
    for (const std::u16string& password : {std::u16string(), kPassword}) {
        SCOPED_TRACE(password.empty() ? "default mode" : "password mode");
        fs.files.clear();
        keys.ForgetUnlockedKey();
        Seed(password);
        std::vector<uint8_t> file;
        {
            prm::test::ArmedProbe probe(kMarker);
            file = Backup();
            EXPECT_FALSE(probe.Found()) << "building";
        }
        {
            prm::test::ArmedProbe probe(kMarker);
            {
                BackupContents opened;
                EXPECT_EQ(OpenBackup(file, password, opened), BackupStatus::kOpened);
            }
            EXPECT_FALSE(probe.Found()) << "opening";
        }
        {
            prm::test::ArmedProbe probe(kMarker);
            std::u16string message;
            EXPECT_TRUE(ApplyRestore(fs, vault, file, password, message));
            EXPECT_FALSE(probe.Found()) << "restoring";
        }
    }
}

TEST_F(BackupFreedMemoryTest, TheBackupPasswordLeavesNoCopy) {
    Seed(u"");
    const std::u16string password = u"pw " + kMarkerText;
    const std::u16string wrong = u"wrong " + kMarkerText;
    const std::vector<uint8_t> file = Sealed({kTime, u"1.4.12", {}, {}, {}}, PasswordKeyState(password));
    prm::test::ArmedProbe probe(kMarker);
    {
        BackupContents opened;
        (void)OpenBackup(file, password, opened);
        (void)OpenBackup(file, wrong, opened);
    }
    EXPECT_FALSE(probe.Found());
}

// Stands in for the data protection: the blob is the payload with every byte inverted, so the file itself holds
// no readable copy, as a real blob holds none.
class InvertingUnprotector : public LegacyUnprotector {
public:
    bool Unprotect(std::span<const uint8_t> blob, security::SecureBytes& plain) override {
        plain.Resize(blob.size());
        for (size_t i = 0; i < blob.size(); ++i) {
            plain.Data()[i] = static_cast<uint8_t>(~blob[i]);
        }
        return true;
    }
};

TEST_F(BackupFreedMemoryTest, TheLegacyImportLeavesNoCopyOfABody) {
    const std::u16string folder = u"C:\\legacy";
    fs.folders.insert(folder);
    std::vector<uint8_t> payload;
    ASSERT_TRUE(expander::SerializeSnippets(contents.snippets, payload));
    for (uint8_t& byte : payload) {
        byte = static_cast<uint8_t>(~byte);
    }
    fs.files[folder + u"\\snippets.dat"] = prm::test::LegacyFile(2, payload);

    InvertingUnprotector unprotector;
    prm::test::ArmedProbe probe(kMarker);
    {
        LegacyImportResult result;
        EXPECT_TRUE(ImportLegacyData(fs, vault, unprotector, folder, result));
    }
    EXPECT_FALSE(probe.Found());
}

}  // namespace
}  // namespace prm::backup::test
