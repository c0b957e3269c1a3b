// prm_modes_probe: helper of the end-to-end tests of the expander's locked, text-match and Excel modes. It writes
// data files with the program's own core library (records the data tool refuses to import, such as a snippet
// without an abbreviation) and runs stand-in target windows. Output is UTF-8 on stdout.
#include <windows.h>

#include <string>
#include <vector>

#include "expander/snippet.h"
#include "probe_common_win.h"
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

// ---- Excel stand-in: a top-level "XLMAIN" whose focused child "EXCEL6" takes typed characters as a cell being
// edited would. It offers no UI Automation, as under Wine nothing does. ----

TypedText cell;

LRESULT CALLBACK CellProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (cell.Answer(window, message, wParam, lParam, result)) {
        return result;
    }
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = ::BeginPaint(window, &paint);
        ::TextOutW(dc, 4, 4, cell.text.c_str(), static_cast<int>(cell.text.size()));
        ::EndPaint(window, &paint);
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

// excel-target: prints "control HWND" (the cell editor) once it has the focus, then runs until closed.
int ExcelTarget() {
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    RegisterProbeClass(L"XLMAIN", FieldFrameProc, COLOR_BTNFACE);
    RegisterProbeClass(L"EXCEL6", CellProc, COLOR_WINDOW);
    HWND frame = ::CreateWindowExW(0, L"XLMAIN", L"PRM excel", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 120, 120, 500, 200,
                                   nullptr, nullptr, instance, nullptr);
    HWND cellEditor = ::CreateWindowExW(0, L"EXCEL6", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 460, 30, frame,
                                        nullptr, instance, nullptr);
    SetFrameField(cellEditor);
    return ShowAndRun(frame, cellEditor, L"control");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring verb = argc > 1 ? argv[1] : L"";
    if (verb == L"write-snippets" && argc >= 3) {
        return WriteSnippets(argv[2]);
    }
    if (verb == L"excel-target") {
        return ExcelTarget();
    }
    PrintUtf8(L"usage: prm_modes_probe write-snippets DATA_DIR | excel-target\n");
    return 2;
}
