#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "expander/snippet.h"
#include "snippets/editor_logic.h"
#include "ui/font_set_win.h"
#include "ui/window_base_win.h"

namespace prm::snippets {

// Control ids of the manager window.
enum ManagerControl : int {
    kOptionsLabel = 300,
    kTextMatchBox = 301,
    kIgnoreCaseBox = 302,
    kTextMatchNote = 303,
    kIgnoreCaseNote = 304,
    kCountLabel = 310,
    kAbbrevHeader = 311,
    kDescriptionHeader = 312,
    kList = 313,
    kListNote = 314,
    kAbbrevLabel = 320,
    kAbbrevEdit = 321,
    kMappingBox = 322,
    kInputLine = 323,
    kMultiLine = 324,
    kDescriptionLabel = 325,
    kDescriptionEdit = 326,
    kBodyLabel = 327,
    kBodyEdit = 328,
    kSaveButton = 330,
    kDeleteButton = 331,
    kNewButton = 332,
    kStatusLine = 340,
    kArchiveButton = 341,
    kStorageNote = 342,
};

// What a press on the list started, and the drag it may become.
struct DragState {
    bool pressed = false;
    bool dragging = false;
    POINT pressPoint{};
    int pressedRow = -1;
    bool pressedWasSelected = false;
    std::vector<int> selectionAtPress;
    std::vector<uint64_t> draggedIds;
    int dropIndex = -1;
    int scrollStep = 0;
    HWND image = nullptr;
    HWND marker = nullptr;
};

enum class UnsavedAnswer { kSave, kDiscard, kCancel };

// The one snippet manager. It edits its own copy of the list; every save writes the file and hands the same list
// to the running expander at once, so what it shows as saved is what expands.
class ManagerWindow : public ui::WindowBase {
public:
    ~ManagerWindow() override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnNcDestroy() override;

    [[nodiscard]] bool Create();

    // Unsaved edits: asks (the prompt owned by `owner`) and saves or discards; true when the caller may go on.
    [[nodiscard]] bool ConfirmLeaveEdit(HWND owner);
    [[nodiscard]] bool EditorIsDirtyNow() const;

    // The list's own window procedure hook (drag and drop); true when the message was consumed.
    bool OnListMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // Keys the navigation offers while the window is active.
    bool OnKey(const MSG& message);

    // The list as saved, shared with the expander (immutable; every commit replaces it). Wiped by its last owner.
    std::shared_ptr<const std::vector<expander::Snippet>> workingList =
        std::make_shared<const std::vector<expander::Snippet>>();
    [[nodiscard]] const std::vector<expander::Snippet>& Working() const { return *workingList; }
    std::vector<uint64_t> entryIds;
    std::vector<uint8_t> conflictMask;
    std::vector<int> lastSelection;
    std::optional<uint64_t> editingId;
    uint64_t nextEntryId = 1;
    EditorValues loaded;
    bool multiSelect = false;
    bool loadingEditor = false;
    bool mappingTouched = false;
    bool promptOpen = false;
    bool selectionPending = false;
    bool shutdownBlocked = false;
    bool notLoadedAtOpen = false;
    DragState drag;

private:
    // Layout and painting (manager_window_win.cpp).
    void OnCreate();
    void CreateControls();
    void ApplyFonts();
    void Layout();
    void OnDpiChanged(UINT dpi, const RECT& suggested);
    void OnMeasureItem(MEASUREITEMSTRUCT& item) const;
    void OnDrawItem(const DRAWITEMSTRUCT& item);
    void OnCommand(int id, int code);
    LRESULT OnQueryEndSession(LPARAM lParam);
    void OnClose();

    // Editor and selection (manager_editor_win.cpp).
    // `knownMask`: the conflict mask when the caller has it already.
    void FillList(const std::vector<uint8_t>* knownMask = nullptr);
    void ClearEditor();
    void LoadEditor(size_t index);
    void ShowMultiSelection(size_t count);
    void RefreshInputLine();
    void OnAbbreviationChanged();
    EditorValues ReadFields() const;
    // `onlyChanged`: a field that already holds its value is left alone, with its caret, scroll and undo (setting a
    // multi-line body anew took about 10 ms under Wine, most of what a save added to the file's own time).
    void SetFields(const EditorValues& values, bool onlyChanged = false);
    void EnableEditor(bool enable);
    std::vector<int> SelectedRows() const;
    void SelectRows(const std::vector<int>& rows);
    void SelectIds(const std::vector<uint64_t>& ids);
    void OnSelectionNotified();
    void OnSelectionMessage();
    void ProcessSelection();
    void RefillEditorFromStored();
    UnsavedAnswer AskUnsavedChanges(HWND owner);
    void SetStatus(std::u16string_view text, bool failure = false);
    void FocusField(int id);
    size_t HeldCount() const;
    bool Held(size_t index) const;

    // Saving (manager_commit_win.cpp).
    bool SaveEditor();
    void OnNew();
    void DeleteSelection();
    bool CommitSnippetList(std::vector<expander::Snippet> list,
                           std::vector<uint64_t> ids,
                           std::optional<size_t> changedIndex,
                           const std::u16string& action);
    void OnOption(int id);
    void OnArchiveButton();
    int Box(const std::u16string& text, UINT flags) const;

    // Drag and drop (manager_drag_win.cpp).
    void BeginPress(int row, POINT point);
    void StartDrag();
    void UpdateDrag(POINT listPoint);
    void EndPress(POINT listPoint);
    void CancelDrag(std::u16string_view reason);
    void DropDragged();
    void DestroyDragWindows();
    void OnScrollTimer();
    int RowAt(POINT listPoint) const;
    int RowHeight() const;

    HWND Item(int id) const { return ::GetDlgItem(hwnd, id); }
    int Scaled(int value) const;

    ui::FontSet fonts;
    bool archiveShown = false;
    bool statusIsFailure = false;  // the status line is drawn dark red
};

// The window, when open.
[[nodiscard]] ManagerWindow* OpenManagerObject();

}  // namespace prm::snippets
