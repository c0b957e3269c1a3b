// prm_backup_bench APP_FOLDER RUNS: a full backup beside one save of the snippets file, in one process. The data
// folder in APP_FOLDER gets 10,000 snippets and no palette.dat (the backup takes the default palette); then, RUNS
// times, SaveSnippetsFile of the list and a whole backup (load both files, build, verify, write the .prmbak) are
// timed in turn, and the medians and their ratio are printed.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "backup/backup_build.h"
#include "expander/snippet.h"
#include "security/data_files.h"
#include "security/unlocked_key_store.h"
#include "security/vault_state.h"
#include "security/vault_switch.h"
#include "storage/data_folder.h"
#include "storage/file_ops.h"
#include "storage/file_system_win.h"
#include "storage/settings.h"

namespace {

using namespace prm;

std::vector<expander::Snippet> TenThousandSnippets() {
    std::vector<expander::Snippet> list;
    list.reserve(10000);
    for (int i = 0; i < 10000; ++i) {
        char abbreviation[16];
        std::snprintf(abbreviation, sizeof abbreviation, "ab%05d", i);
        std::u16string body = u"안녕하세요, 고객님. 문의하신 내용은 다음과 같이 처리되었습니다. 번호 ";
        body += std::u16string(abbreviation, abbreviation + std::char_traits<char>::length(abbreviation));
        list.emplace_back(std::u16string(abbreviation, abbreviation + std::char_traits<char>::length(abbreviation)),
                          body, u"설명", i % 2 == 0);
    }
    return list;
}

double Milliseconds(const LARGE_INTEGER& begin, const LARGE_INTEGER& end, const LARGE_INTEGER& frequency) {
    return (end.QuadPart - begin.QuadPart) * 1000.0 / frequency.QuadPart;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fputs("usage: prm_backup_bench APP_FOLDER RUNS\n", stderr);
        return 2;
    }
    const std::u16string folder(reinterpret_cast<const char16_t*>(argv[1]));
    const int runs = std::max(1, _wtoi(argv[2]));
    storage::FileSystem& fs = storage::SystemFiles();
    storage::SetExecutablePath(folder + u"\\paromin.exe");
    uint32_t error = 0;
    (void)fs.CreateFolder(storage::DataFolderPath(), error);
    (void)fs.Remove(storage::PalettePath(), error);
    storage::SetDataFolderUsable(true);
    security::UnlockedKeyStore keys;
    security::VaultState vault{keys};
    security::ReadVaultState(fs, vault);

    std::vector<expander::Snippet> list = TenThousandSnippets();
    std::u16string message;
    if (!security::SaveSnippetsFile(fs, vault, list, message)) {
        std::fputs("the snippets could not be saved\n", stderr);
        return 1;
    }
    const std::vector<uint8_t> settings = storage::SerializeSettings(storage::AppSettings{});
    const std::u16string backupPath = folder + u"\\bench.prmbak";

    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    std::vector<double> saves;
    std::vector<double> backups;
    size_t backupSize = 0;
    for (int i = 0; i < runs; ++i) {
        list.front().body = u"changed " + std::u16string(1, static_cast<char16_t>(u'0' + i % 10));
        LARGE_INTEGER begin, middle, end;
        ::QueryPerformanceCounter(&begin);
        const bool saved = security::SaveSnippetsFile(fs, vault, list, message);
        ::QueryPerformanceCounter(&middle);
        std::vector<uint8_t> file;
        const bool backedUp = backup::BuildBackup(fs, vault, settings, u"2026-12-18 09:05", file, message) ==
                                  backup::BuildResult::kBuilt &&
                              storage::WriteFileAtomically(fs, backupPath, file, message);
        ::QueryPerformanceCounter(&end);
        if (!saved || !backedUp) {
            std::fputs("a save or the backup failed\n", stderr);
            return 1;
        }
        backupSize = file.size();
        saves.push_back(Milliseconds(begin, middle, frequency));
        backups.push_back(Milliseconds(middle, end, frequency));
    }
    const double save = Median(saves);
    const double full = Median(backups);
    std::printf(
        "SaveSnippetsFile median ms: %.1f; full backup median ms: %.1f (%zu bytes); backup / save: %.2f "
        "(10000 snippets, default palette, %d runs)\n",
        save, full, backupSize, full / save, runs);
    return 0;
}
