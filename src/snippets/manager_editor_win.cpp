#include <windows.h>

#include <commctrl.h>

#include <algorithm>

#include "base/secure_wipe.h"
#include "base/wide_win.h"
#include "expander/abbrev_forms.h"
#include "expander/conflicts.h"
#include "snippets/manager_private_win.h"
#include "snippets/manager_texts.h"
#include "snippets/manager_window_win.h"
#include "storage/settings_file.h"

namespace prm::snippets {

namespace {

// The text of an edit without a copy left behind in a second buffer.
std::u16string FieldText(HWND field) {
    const int length = ::GetWindowTextLengthW(field);
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    const int got = ::GetWindowTextW(field, reinterpret_cast<wchar_t*>(text.data()), length + 1);
    text.resize(static_cast<size_t>(std::max(0, got)));
    return text;
}

using TaskDialogIndirectFn = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);

// Looked up at run time: only version 6 of the common controls has it, and a process without the manifest must
// still start (the prompt then counts as cancelled).
TaskDialogIndirectFn TaskDialogFunction() {
    static const TaskDialogIndirectFn function = [] {
        HMODULE module = ::LoadLibraryW(L"comctl32.dll");
        return module ? reinterpret_cast<TaskDialogIndirectFn>(
                            reinterpret_cast<void*>(::GetProcAddress(module, "TaskDialogIndirect")))
                      : nullptr;
    }();
    return function;
}

}  // namespace

void ManagerWindow::SetStatus(std::u16string_view status, bool failure) {
    statusIsFailure = failure;
    ::SetWindowTextW(Item(kStatusLine), base::Wide(std::u16string(status)));
}

bool ManagerWindow::Held(size_t index) const {
    return index < conflictMask.size() && conflictMask[index] != 0;
}

size_t ManagerWindow::HeldCount() const {
    return static_cast<size_t>(std::count_if(conflictMask.begin(), conflictMask.end(), [](uint8_t m) { return m; }));
}

void ManagerWindow::FillList(const std::vector<uint8_t>* knownMask) {
    conflictMask =
        knownMask ? *knownMask : expander::ConflictMask(Working(), storage::CurrentSettings().snippetIgnoreCase);
    HWND list = Item(kList);
    // Rows are drawn from the working list, so a list of the same length only needs drawing again. Under Wine,
    // switching the redraw back on costs some 6 ms with 10,000 rows, a good part of a save's time in the window.
    if (static_cast<size_t>(::SendMessageW(list, LB_GETCOUNT, 0, 0)) != Working().size()) {
        ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
        ::SendMessageW(list, LB_SETCOUNT, Working().size(), 0);
        ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    }
    ::InvalidateRect(list, nullptr, TRUE);
    ::SetWindowTextW(Item(kCountLabel), base::Wide(text::CountLabel(Working().size())));
}

void ManagerWindow::SetFields(const EditorValues& values, bool onlyChanged) {
    loadingEditor = true;
    const auto set = [this, onlyChanged](int id, const std::u16string& text) {
        HWND field = Item(id);
        if (onlyChanged) {
            std::u16string now = FieldText(field);
            const bool same = now == text;
            base::WipeString(now);
            if (same) {
                return;
            }
        }
        ::SetWindowTextW(field, base::Wide(text));
    };
    set(kAbbrevEdit, values.abbreviation);
    ::CheckDlgButton(hwnd, kMappingBox, values.koreanMapping ? BST_CHECKED : BST_UNCHECKED);
    set(kDescriptionEdit, values.description);
    set(kBodyEdit, values.body);
    loadingEditor = false;
}

EditorValues ManagerWindow::ReadFields() const {
    EditorValues values;
    values.abbreviation = FieldText(Item(kAbbrevEdit));
    values.description = FieldText(Item(kDescriptionEdit));
    values.body = FieldText(Item(kBodyEdit));
    values.koreanMapping = ::IsDlgButtonChecked(hwnd, kMappingBox) == BST_CHECKED;
    return values;
}

void ManagerWindow::EnableEditor(bool enable) {
    for (const int id : {kAbbrevEdit, kMappingBox, kDescriptionEdit, kBodyEdit, kSaveButton}) {
        ::EnableWindow(Item(id), enable);
    }
    ::ShowWindow(Item(kInputLine), enable ? SW_SHOW : SW_HIDE);
    ::ShowWindow(Item(kMultiLine), enable ? SW_HIDE : SW_SHOW);
}

void ManagerWindow::ClearEditor() {
    SetFields(EditorValues());
    EnableEditor(true);
    editingId.reset();
    loaded = EditorValues();
    multiSelect = false;
    mappingTouched = false;
    RefreshInputLine();
}

void ManagerWindow::LoadEditor(size_t index) {
    if (index >= Working().size()) {
        ClearEditor();
        return;
    }
    multiSelect = false;
    EnableEditor(true);
    SetFields(Working()[index]);
    editingId = entryIds[index];
    loaded = Working()[index];
    mappingTouched = false;
    RefreshInputLine();
}

void ManagerWindow::ShowMultiSelection(size_t count) {
    ClearEditor();
    multiSelect = true;
    EnableEditor(false);
    ::SetWindowTextW(Item(kMultiLine), base::Wide(text::MultiSelectionLine(count)));
    RefreshInputLine();
    SetStatus(text::MultiSelectionStatus(count));
}

void ManagerWindow::RefreshInputLine() {
    std::u16string abbreviation = multiSelect ? std::u16string() : FieldText(Item(kAbbrevEdit));
    std::u16string line;
    if (!abbreviation.empty()) {
        line = expander::AbbreviationInputLine(abbreviation, ::IsDlgButtonChecked(hwnd, kMappingBox) == BST_CHECKED);
    }
    ::SetWindowTextW(Item(kInputLine), base::Wide(line));
    base::WipeString(abbreviation);
}

void ManagerWindow::OnAbbreviationChanged() {
    if (loadingEditor) {
        return;
    }
    std::u16string abbreviation = FieldText(Item(kAbbrevEdit));
    if (const auto check = AutoMappingCheck(!editingId, loadingEditor, multiSelect, mappingTouched, abbreviation)) {
        ::CheckDlgButton(hwnd, kMappingBox, *check ? BST_CHECKED : BST_UNCHECKED);
    }
    base::WipeString(abbreviation);
    RefreshInputLine();
}

bool ManagerWindow::EditorIsDirtyNow() const {
    if (multiSelect) {
        return false;
    }
    const EditorValues fields = ReadFields();
    return EditorIsDirty(multiSelect, editingId.has_value(), fields, loaded);
}

std::vector<int> ManagerWindow::SelectedRows() const {
    HWND list = Item(kList);
    const LRESULT count = ::SendMessageW(list, LB_GETSELCOUNT, 0, 0);
    if (count <= 0) {
        return {};
    }
    std::vector<int> rows(static_cast<size_t>(count));
    const LRESULT got = ::SendMessageW(list, LB_GETSELITEMS, rows.size(), reinterpret_cast<LPARAM>(rows.data()));
    rows.resize(static_cast<size_t>(std::max<LRESULT>(0, got)));
    std::sort(rows.begin(), rows.end());
    return rows;
}

void ManagerWindow::SelectRows(const std::vector<int>& rows) {
    HWND list = Item(kList);
    ::SendMessageW(list, LB_SETSEL, FALSE, -1);
    const int count = static_cast<int>(Working().size());
    int first = -1;
    for (const int row : rows) {
        if (row >= 0 && row < count) {
            ::SendMessageW(list, LB_SETSEL, TRUE, row);
            first = first < 0 ? row : first;
        }
    }
    if (first >= 0) {
        ::SendMessageW(list, LB_SETCARETINDEX, first, FALSE);
    }
}

void ManagerWindow::SelectIds(const std::vector<uint64_t>& ids) {
    std::vector<int> rows;
    for (const uint64_t id : ids) {
        if (const auto index = IndexOfId(entryIds, id)) {
            rows.push_back(static_cast<int>(*index));
        }
    }
    std::sort(rows.begin(), rows.end());
    SelectRows(rows);
}

void ManagerWindow::OnSelectionNotified() {
    if (promptOpen || selectionPending) {
        return;
    }
    selectionPending = true;
    ::PostMessageW(hwnd, kSelectionMessage, 0, 0);
}

void ManagerWindow::OnSelectionMessage() {
    if (!selectionPending) {
        return;
    }
    // Still pressing: a click that becomes a drag must not load the editor (or ask) first.
    if (::GetCapture() == Item(kList)) {
        ::SetTimer(hwnd, kSelectionRetryTimer, kSelectionRetryMs, nullptr);
        return;
    }
    selectionPending = false;
    if (!promptOpen) {
        ProcessSelection();
    }
}

void ManagerWindow::ProcessSelection() {
    std::vector<int> selection = SelectedRows();
    if (!multiSelect && selection.size() == 1 && editingId &&
        entryIds[static_cast<size_t>(selection.front())] == *editingId) {
        lastSelection = selection;
        return;
    }
    if (EditorIsDirtyNow()) {
        SelectRows(lastSelection);
        const UnsavedAnswer answer = AskUnsavedChanges(hwnd);
        if (answer == UnsavedAnswer::kCancel) {
            return;
        }
        if (answer == UnsavedAnswer::kSave && !SaveEditor()) {
            return;
        }
        std::erase_if(selection, [this](int row) { return row >= static_cast<int>(Working().size()); });
        SelectRows(selection);
    }
    lastSelection = selection;
    if (selection.size() == 1) {
        LoadEditor(static_cast<size_t>(selection.front()));
        SetStatus(text::kOneSelectedStatus);
    } else if (selection.empty()) {
        ClearEditor();
        SetStatus(text::kReadyStatus);
    } else {
        ShowMultiSelection(selection.size());
    }
}

void ManagerWindow::RefillEditorFromStored() {
    const auto index = editingId ? IndexOfId(entryIds, *editingId) : std::nullopt;
    if (index) {
        LoadEditor(*index);
    } else {
        ClearEditor();
    }
}

UnsavedAnswer ManagerWindow::AskUnsavedChanges(HWND owner) {
    const TaskDialogIndirectFn show = TaskDialogFunction();
    if (!show) {
        return UnsavedAnswer::kCancel;
    }
    const std::u16string instruction = text::UnsavedInstruction(editingId.has_value(), loaded.abbreviation);
    const std::u16string content(text::kUnsavedContent);
    const TASKDIALOG_BUTTON buttons[] = {{IDYES, L"저장"}, {IDNO, L"버리기"}, {IDCANCEL, L"취소"}};
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof config;
    config.hwndParent = owner ? owner : hwnd;
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
    config.pszWindowTitle = L"파로민";
    config.pszMainIcon = TD_WARNING_ICON;
    config.pszMainInstruction = base::Wide(instruction);
    config.pszContent = base::Wide(content);
    config.cButtons = static_cast<UINT>(std::size(buttons));
    config.pButtons = buttons;
    config.nDefaultButton = IDYES;
    int pressed = IDCANCEL;
    promptOpen = true;
    const HRESULT result = show(&config, &pressed, nullptr, nullptr);
    promptOpen = false;
    if (FAILED(result)) {
        return UnsavedAnswer::kCancel;
    }
    return pressed == IDYES ? UnsavedAnswer::kSave : pressed == IDNO ? UnsavedAnswer::kDiscard : UnsavedAnswer::kCancel;
}

bool ManagerWindow::ConfirmLeaveEdit(HWND owner) {
    if (!EditorIsDirtyNow()) {
        return true;
    }
    if (::IsIconic(hwnd)) {
        ::ShowWindow(hwnd, SW_RESTORE);
    }
    switch (AskUnsavedChanges(owner)) {
        case UnsavedAnswer::kSave:
            return hwnd && SaveEditor();
        case UnsavedAnswer::kDiscard:
            if (hwnd) {
                RefillEditorFromStored();
            }
            return true;
        case UnsavedAnswer::kCancel:
            break;
    }
    return false;
}

void ManagerWindow::FocusField(int id) {
    ::SetFocus(Item(id));
    if (id == kAbbrevEdit || id == kDescriptionEdit || id == kBodyEdit) {
        ::SendMessageW(Item(id), EM_SETSEL, 0, -1);
    }
}

}  // namespace prm::snippets
