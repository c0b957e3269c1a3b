#include <windows.h>

#include <memory>

#include "app/entry_points_win.h"
#include "base/wide_win.h"
#include "expander/conflicts.h"
#include "expander/expander_win.h"
#include "expander/rules.h"
#include "expander/validation.h"
#include "security/data_files.h"
#include "security/vault_state.h"
#include "snippets/commit_check.h"
#include "snippets/manager_texts.h"
#include "snippets/manager_window_win.h"
#include "storage/data_folder.h"
#include "storage/file_ops.h"
#include "storage/file_system_win.h"
#include "storage/settings_file.h"
#include "storage/settings_save_win.h"

namespace prm::snippets {

namespace {

int FieldControl(expander::SnippetField field) {
    switch (field) {
        case expander::SnippetField::Abbreviation:
            return kAbbrevEdit;
        case expander::SnippetField::Body:
            return kBodyEdit;
        case expander::SnippetField::Description:
            return kDescriptionEdit;
        case expander::SnippetField::KoreanMapping:
            return kMappingBox;
        case expander::SnippetField::None:
            break;
    }
    return kAbbrevEdit;
}

expander::RuleOptions CurrentOptions() {
    const storage::AppSettings& settings = storage::CurrentSettings();
    return {settings.snippetTextMatch, settings.snippetIgnoreCase};
}

}  // namespace

int ManagerWindow::Box(const std::u16string& message, UINT flags) const {
    return ::MessageBoxW(hwnd, base::Wide(message), L"파로민", flags);
}

bool ManagerWindow::SaveEditor() {
    if (multiSelect) {
        return false;
    }
    expander::Snippet entry = ReadFields();
    const expander::SnippetValidation validation = expander::ValidateSnippet(entry);
    if (!validation.ok) {
        SetStatus(validation.message, true);
        ::MessageBeep(MB_ICONWARNING);
        FocusField(FieldControl(validation.field));
        return false;
    }
    if (editingId) {
        const auto index = IndexOfId(entryIds, *editingId);
        if (!index) {
            SetStatus(text::kEditedEntryGone, true);
            return false;
        }
        std::vector<expander::Snippet> list = Working();
        list[*index] = entry;  // the copy's old texts are wiped by the assignment
        const uint64_t id = *editingId;
        if (!CommitSnippetList(std::move(list), entryIds, *index, std::u16string(text::kActionEdited))) {
            return false;
        }
        SelectIds({id});
        lastSelection = SelectedRows();
        loaded = entry;
        // The fields already hold what was saved, unless the description was normalised to one line.
        SetFields(entry, true);
        RefreshInputLine();
        return true;
    }
    std::vector<expander::Snippet> list = Working();
    list.push_back(entry);
    std::vector<uint64_t> ids = entryIds;
    ids.push_back(nextEntryId);
    if (!CommitSnippetList(std::move(list), std::move(ids), Working().size(), std::u16string(text::kActionNew))) {
        return false;
    }
    ++nextEntryId;
    ClearEditor();
    SelectRows({});
    lastSelection.clear();
    FocusField(kAbbrevEdit);
    return true;
}

void ManagerWindow::OnNew() {
    if (!ConfirmLeaveEdit(hwnd)) {
        return;
    }
    SelectRows({});
    lastSelection.clear();
    ClearEditor();
    FocusField(kAbbrevEdit);
    SetStatus(text::kNewEntryStatus);
}

void ManagerWindow::DeleteSelection() {
    const std::vector<int> selection = SelectedRows();
    if (selection.empty()) {
        SetStatus(text::kNothingToDelete);
        return;
    }
    EntryList kept = WithoutRows(Working(), entryIds, selection);
    const std::u16string action =
        text::DeleteAction(Working()[static_cast<size_t>(selection.front())].abbreviation, selection.size());
    if (!CommitSnippetList(std::move(kept.list), std::move(kept.ids), std::nullopt, action)) {
        SelectRows(selection);
        return;
    }
    ClearEditor();
    SelectRows({});
    lastSelection.clear();
}

bool ManagerWindow::CommitSnippetList(std::vector<expander::Snippet> list,
                                      std::vector<uint64_t> ids,
                                      std::optional<size_t> changedIndex,
                                      const std::u16string& action) {
    const bool locked = expander::ExpanderLocked() || security::CurrentVault().IsLocked();
    const CommitProposal proposal{Working(), entryIds,     list,
                                  ids,       changedIndex, storage::CurrentSettings().snippetIgnoreCase};
    if (const auto refusal = CheckCommit(proposal, {expander::ExpanderLoadFailed(), locked, notLoadedAtOpen})) {
        if (!refusal->status.empty()) {
            SetStatus(refusal->status, true);
        }
        Box(refusal->box, MB_OK | MB_ICONWARNING);
        return false;
    }
    std::u16string message;
    if (!security::SaveSnippetsFile(storage::SystemFiles(), security::CurrentVault(), list, message)) {
        SetStatus(text::kSaveFailedStatus, true);
        Box(std::u16string(text::kSaveFailedBox) + message, MB_OK | MB_ICONERROR);
        return false;
    }
    // The expander's list is replaced first, then the rules built from it go to the monitor; the new generation
    // makes every request made before this save stale, so a deleted or changed body is never typed afterwards.
    auto snapshot = std::make_shared<const std::vector<expander::Snippet>>(std::move(list));
    expander::SetExpanderSnippets(snapshot);
    workingList = snapshot;
    entryIds = std::move(ids);
    auto ruleSet = expander::BuildRuleSet(snapshot, CurrentOptions());
    // The set's held entries are this list's conflict mask when it shares the list (it copies one that holds an
    // entry without abbreviation), which spares computing every entry's forms a second time.
    const bool shared = ruleSet->snippets == snapshot;
    const std::vector<uint8_t> held = shared ? ruleSet->heldMask : std::vector<uint8_t>();
    expander::InstallRuleSet(std::move(ruleSet));
    FillList(shared ? &held : nullptr);
    SetStatus(text::SavedStatus(action, Working().size(), HeldCount()));
    return true;
}

void ManagerWindow::OnOption(int id) {
    storage::AppSettings& settings = storage::CurrentSettings();
    const bool checked = ::IsDlgButtonChecked(hwnd, id) == BST_CHECKED;
    bool& setting = id == kTextMatchBox ? settings.snippetTextMatch : settings.snippetIgnoreCase;
    const std::u16string_view label = id == kTextMatchBox ? text::kTextMatchLabel : text::kIgnoreCaseLabel;
    if (checked == setting) {
        return;
    }
    setting = checked;
    std::u16string message;
    if (!storage::SaveSettings(message)) {
        setting = !checked;
        ::CheckDlgButton(hwnd, id, setting ? BST_CHECKED : BST_UNCHECKED);
        SetStatus(text::kOptionNotSaved, true);
        storage::ReportSettingsSaveFailure(hwnd, text::OptionNotChangedText(label), message);
        return;
    }
    expander::RebuildExpander();
    const std::vector<int> selection = SelectedRows();
    FillList();
    SelectRows(selection);
    app::RefreshHelpWindow();
    SetStatus(text::OptionStatus(label, checked));
    if (id == kIgnoreCaseBox && checked) {
        const std::vector<expander::RuleConflict> conflicts = expander::ListConflicts(Working(), true);
        if (!conflicts.empty()) {
            SetStatus(text::HeldStatus(HeldCount()));
            Box(std::u16string(text::kIgnoreCaseConflictBox) + expander::ConflictReport(Working(), conflicts),
                MB_OK | MB_ICONWARNING);
        }
    }
}

void ManagerWindow::OnArchiveButton() {
    if (expander::ReloadExpander()) {
        SetStatus(text::kReloadedStatus);
        Box(std::u16string(text::kReloadedBox), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // A file that is only locked is intact: it is never moved aside.
    if (expander::ExpanderLocked() || security::CurrentVault().IsLocked()) {
        SetStatus(text::kNotLoadedStatus, true);
        Box(std::u16string(text::kNotLoadedBox), MB_OK | MB_ICONWARNING);
        return;
    }
    std::u16string newPath;
    if (!storage::ArchiveDamagedFile(storage::SystemFiles(), storage::SnippetsPath(), newPath)) {
        Box(std::u16string(text::kArchiveFailedBox), MB_OK | MB_ICONERROR);
        return;
    }
    expander::ClearExpanderLoadFlags();
    notLoadedAtOpen = false;
    archiveShown = false;
    ::ShowWindow(Item(kArchiveButton), SW_HIDE);
    Layout();
    SetStatus(text::kArchivedStatus);
    Box(std::u16string(text::kArchivedBox) + newPath, MB_OK | MB_ICONINFORMATION);
}

}  // namespace prm::snippets
