// prm_modes_probe: helper of the end-to-end tests of the expander's locked, text-match and Excel modes. It writes
// data files with the program's own core library (records the data tool refuses to import, such as a snippet
// without an abbreviation) and runs stand-in target windows. Output is UTF-8 on stdout.
#include <windows.h>

#include <string>
#include <vector>

#include "expander/snippet.h"
#include "probe_output_win.h"
#include "security/data_files.h"
#include "storage/data_folder.h"
#include "storage/file_system_win.h"

namespace {

// write-snippets DATA_DIR: snippets.dat in the default mode whose first record has no abbreviation, so the
// snippets after it sit one place further in the file than in the rule set.
int WriteSnippets(const wchar_t* dataDir) {
    const std::vector<prm::expander::Snippet> list = {
        prm::expander::Snippet(u"", u"빈 약어의 본문"),
        prm::expander::Snippet(u"qsig", u"Kind regards\nParomin"),
        prm::expander::Snippet(u"qdt", u"done"),
    };
    std::u16string path(reinterpret_cast<const char16_t*>(dataDir));
    path += u"\\snippets.dat";
    std::u16string message;
    prm::storage::SetDataFolderUsable(true);  // the test made the folder
    if (!prm::security::WriteSnippetsContainer(prm::storage::SystemFiles(), path, prm::security::KeyState{}, list,
                                               message)) {
        PrintUtf8(L"failed\t%ls\n", reinterpret_cast<const wchar_t*>(message.c_str()));
        return 1;
    }
    PrintUtf8(L"written\t%zu\n", list.size());
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring verb = argc > 1 ? argv[1] : L"";
    if (verb == L"write-snippets" && argc >= 3) {
        return WriteSnippets(argv[2]);
    }
    PrintUtf8(L"usage: prm_modes_probe write-snippets DATA_DIR\n");
    return 2;
}
