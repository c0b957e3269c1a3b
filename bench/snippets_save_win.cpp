// prm_snippets_save APP_FOLDER RUNS: the save of the snippet manager without the window. Loads the snippets file
// of the data folder in APP_FOLDER as the program does, saves it once untimed (the first save of a process sets up
// the crypto provider and the heap, which the running program did long before), then times SaveSnippetsFile of that
// list RUNS times (the first entry's body changed each time) and prints the median, the smallest and the largest:
// the yardstick for the manager's save-to-status time.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "expander/snippet.h"
#include "security/data_files.h"
#include "security/unlocked_key_store.h"
#include "security/vault_state.h"
#include "security/vault_switch.h"
#include "storage/data_folder.h"
#include "storage/file_system_win.h"

int wmain(int argc, wchar_t** argv) {
    using namespace prm;
    if (argc < 3) {
        std::fputs("usage: prm_snippets_save APP_FOLDER RUNS\n", stderr);
        return 2;
    }
    const std::wstring folder = argv[1];
    const int runs = _wtoi(argv[2]);
    storage::SetExecutablePath(std::u16string(reinterpret_cast<const char16_t*>(folder.c_str())) + u"\\paromin.exe");
    storage::SetDataFolderUsable(true);
    security::UnlockedKeyStore keys;
    security::VaultState vault{keys};
    security::ReadVaultState(storage::SystemFiles(), vault);
    std::vector<expander::Snippet> list;
    if (security::LoadSnippetsFile(storage::SystemFiles(), vault, list) != security::LoadStatus::kOk || list.empty()) {
        std::fputs("snippets.dat could not be loaded\n", stderr);
        return 1;
    }
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    std::vector<double> times;
    for (int i = -1; i < runs; ++i) {
        list.front().body = u"baseline body " + std::u16string(1, static_cast<char16_t>(u'0' + (i + 10) % 10));
        LARGE_INTEGER begin, end;
        std::u16string message;
        ::QueryPerformanceCounter(&begin);
        const bool saved = security::SaveSnippetsFile(storage::SystemFiles(), vault, list, message);
        ::QueryPerformanceCounter(&end);
        if (!saved) {
            std::fputs("the save failed\n", stderr);
            return 1;
        }
        if (i >= 0) {
            times.push_back((end.QuadPart - begin.QuadPart) * 1000.0 / frequency.QuadPart);
        }
    }
    if (times.empty()) {
        return 2;
    }
    std::sort(times.begin(), times.end());
    std::printf("SaveSnippetsFile median ms: %.1f (min %.1f, max %.1f; %zu snippets, of %d runs after one untimed)\n",
                times[times.size() / 2], times.front(), times.back(), list.size(), runs);
    return 0;
}
