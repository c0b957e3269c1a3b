#include <windows.h>

#include <algorithm>
#include <cstdlib>

#include "base/secure_wipe.h"
#include "base/wide_win.h"
#include "snippets/manager_private_win.h"
#include "snippets/manager_texts.h"
#include "snippets/manager_window_win.h"
#include "snippets/reorder.h"
#include "ui/navigation_win.h"

namespace prm::snippets {

int ManagerWindow::RowHeight() const {
    const LRESULT height = ::SendMessageW(Item(kList), LB_GETITEMHEIGHT, 0, 0);
    return height > 0 ? static_cast<int>(height) : Scaled(22);
}

int ManagerWindow::RowAt(POINT listPoint) const {
    const LRESULT hit = ::SendMessageW(Item(kList), LB_ITEMFROMPOINT, 0, MAKELPARAM(listPoint.x, listPoint.y));
    const int row = LOWORD(hit);
    return HIWORD(hit) == 0 && row < static_cast<int>(Working().size()) ? row : -1;
}

bool ManagerWindow::OnKey(const MSG& message) {
    if (drag.pressed && message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
        CancelDrag(text::kReasonEscape);
        return true;
    }
    if (message.hwnd == Item(kList) &&
        (ui::MatchLocalHotkey(message, 0, VK_DELETE) || ui::MatchLocalHotkey(message, 1, 'D'))) {
        DeleteSelection();
        return true;
    }
    return false;
}

bool ManagerWindow::OnListMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            if ((wParam & (MK_CONTROL | MK_SHIFT)) != 0 || promptOpen) {
                return false;
            }
            const int row = RowAt(point);
            if (row < 0) {
                return false;
            }
            BeginPress(row, point);
            result = 0;
            return true;
        }
        case WM_MOUSEMOVE:
            if (!drag.pressed) {
                return false;
            }
            if (!drag.dragging && (std::abs(point.x - drag.pressPoint.x) > ::GetSystemMetrics(SM_CXDRAG) ||
                                   std::abs(point.y - drag.pressPoint.y) > ::GetSystemMetrics(SM_CYDRAG))) {
                StartDrag();
            }
            if (drag.dragging) {
                UpdateDrag(point);
            }
            result = 0;
            return true;
        case WM_LBUTTONUP:
            if (!drag.pressed) {
                return false;
            }
            EndPress(point);
            result = 0;
            return true;
        case WM_CAPTURECHANGED:
            if (drag.pressed && reinterpret_cast<HWND>(lParam) != Item(kList)) {
                CancelDrag(text::kReasonCaptureLost);
            }
            return false;
        case WM_KEYDOWN:
            if (drag.pressed && wParam == VK_ESCAPE) {
                CancelDrag(text::kReasonEscape);
                result = 0;
                return true;
            }
            return false;
        default:
            return false;
    }
}

void ManagerWindow::BeginPress(int row, POINT point) {
    HWND list = Item(kList);
    ::SetFocus(list);
    drag = DragState();
    drag.pressed = true;
    drag.pressPoint = point;
    drag.pressedRow = row;
    drag.pressedWasSelected = ::SendMessageW(list, LB_GETSEL, row, 0) > 0;
    drag.selectionAtPress = SelectedRows();
    ::SetCapture(list);
    if (!drag.pressedWasSelected) {
        SelectRows({row});
        OnSelectionNotified();
    } else {
        // A multi-selection stays as it is, ready to be dragged.
        ::SendMessageW(list, LB_SETCARETINDEX, row, FALSE);
    }
}

void ManagerWindow::StartDrag() {
    drag.dragging = true;
    selectionPending = false;
    ::KillTimer(hwnd, kSelectionRetryTimer);
    std::vector<int> rows = drag.pressedWasSelected ? SelectedRows() : std::vector<int>{drag.pressedRow};
    if (rows.empty()) {
        rows = {drag.pressedRow};
    }
    for (const int row : rows) {
        drag.draggedIds.push_back(entryIds[static_cast<size_t>(row)]);
    }
    const expander::Snippet& first = Working()[static_cast<size_t>(rows.front())];

    RECT listRect{};
    ::GetWindowRect(Item(kList), &listRect);
    const int width = std::max<int>(listRect.right - listRect.left, Scaled(200));
    std::u16string label = text::DragImageText(first.abbreviation, first.description, rows.size());
    drag.image =
        ::CreateWindowExW(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST,
                          L"STATIC", base::Wide(label), WS_POPUP | WS_BORDER | SS_NOPREFIX | SS_CENTERIMAGE, 0, 0,
                          width, Scaled(22) + 2, hwnd, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    base::WipeString(label);
    if (drag.image) {
        ::SetLayeredWindowAttributes(drag.image, 0, 190, LWA_ALPHA);
        ::SendMessageW(drag.image, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.Get(ui::FontRole::kText)), FALSE);
    }
    drag.marker = ::CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_TRANSPARENT, L"STATIC",
                                    L"", WS_POPUP | SS_BLACKRECT, 0, 0, listRect.right - listRect.left,
                                    std::max(3, Scaled(3)), hwnd, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    SetStatus(text::DragStatus(first.abbreviation, rows.size()));
}

void ManagerWindow::UpdateDrag(POINT listPoint) {
    HWND list = Item(kList);
    RECT client{};
    ::GetClientRect(list, &client);
    const int count = static_cast<int>(Working().size());
    const int top = static_cast<int>(::SendMessageW(list, LB_GETTOPINDEX, 0, 0));
    const int rowHeight = RowHeight();
    const bool horizontallyInside = listPoint.x >= 0 && listPoint.x < client.right;
    const int step = ScrollStepAt(horizontallyInside, listPoint.y, client.bottom, top, rowHeight, count);
    if (step != drag.scrollStep) {
        drag.scrollStep = step;
        if (step != 0) {
            ::SetTimer(hwnd, kAutoScrollTimer, kAutoScrollMs, nullptr);
        } else {
            ::KillTimer(hwnd, kAutoScrollTimer);
        }
    }
    const bool inside = ::PtInRect(&client, listPoint) != FALSE;
    drag.dropIndex = DropIndexAt(inside, listPoint.y, top, rowHeight, count);

    POINT screen = listPoint;
    ::ClientToScreen(list, &screen);
    if (drag.image) {
        ::SetWindowPos(drag.image, HWND_TOPMOST, screen.x + Scaled(14), screen.y + Scaled(6), 0, 0,
                       SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    if (drag.marker) {
        if (drag.dropIndex >= 0) {
            const int markerHeight = std::max(3, Scaled(3));
            POINT origin{0, DropMarkerY(drag.dropIndex, top, rowHeight, client.bottom, markerHeight)};
            ::ClientToScreen(list, &origin);
            ::SetWindowPos(drag.marker, HWND_TOPMOST, origin.x, origin.y, client.right, markerHeight,
                           SWP_NOACTIVATE | SWP_SHOWWINDOW);
        } else {
            ::ShowWindow(drag.marker, SW_HIDE);
        }
    }
}

void ManagerWindow::OnScrollTimer() {
    if (!drag.dragging || drag.scrollStep == 0) {
        ::KillTimer(hwnd, kAutoScrollTimer);
        return;
    }
    HWND list = Item(kList);
    const int top = static_cast<int>(::SendMessageW(list, LB_GETTOPINDEX, 0, 0));
    ::SendMessageW(list, LB_SETTOPINDEX, SteppedTopRow(top, drag.scrollStep, static_cast<int>(Working().size())), 0);
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(list, &cursor);
    UpdateDrag(cursor);
}

void ManagerWindow::DestroyDragWindows() {
    ::KillTimer(hwnd, kAutoScrollTimer);
    if (drag.image) {
        ::DestroyWindow(drag.image);
        drag.image = nullptr;
    }
    if (drag.marker) {
        ::DestroyWindow(drag.marker);
        drag.marker = nullptr;
    }
}

void ManagerWindow::EndPress(POINT listPoint) {
    HWND list = Item(kList);
    if (!drag.dragging) {
        drag.pressed = false;
        ::ReleaseCapture();
        if (drag.pressedWasSelected) {
            SelectRows({drag.pressedRow});
            OnSelectionNotified();
        }
        return;
    }
    RECT client{};
    ::GetClientRect(list, &client);
    if (::PtInRect(&client, listPoint)) {
        UpdateDrag(listPoint);
        DropDragged();
        return;
    }
    const std::vector<int> restore = drag.selectionAtPress;
    drag.pressed = false;
    drag.dragging = false;
    DestroyDragWindows();
    ::ReleaseCapture();
    SelectRows(restore);
    SetStatus(text::kDropOutside);
}

void ManagerWindow::CancelDrag(std::u16string_view reason) {
    if (!drag.pressed && !drag.dragging) {
        return;
    }
    const bool wasDragging = drag.dragging;
    const std::vector<int> restore = drag.selectionAtPress;
    drag.pressed = false;
    drag.dragging = false;
    DestroyDragWindows();
    if (hwnd && ::GetCapture() == Item(kList)) {
        ::ReleaseCapture();
    }
    if (wasDragging && hwnd) {
        SelectRows(restore);
        SetStatus(text::DragCancelledStatus(reason));
    }
}

void ManagerWindow::DropDragged() {
    const std::vector<uint64_t> dragged = drag.draggedIds;
    const std::vector<int> restore = drag.selectionAtPress;
    const int dropIndex = drag.dropIndex;
    drag.pressed = false;
    drag.dragging = false;
    DestroyDragWindows();
    ::ReleaseCapture();

    ReorderResult result = ReorderByDrop(entryIds, dragged, dropIndex);
    const auto settleUnmoved = [&] {
        if (result.outcome == ReorderOutcome::kMissing) {
            SetStatus(text::kDraggedMissing);
            SelectRows(restore);
        } else {
            SelectIds(dragged);
            ProcessSelection();
            if (!promptOpen) {
                SetStatus(text::kSamePlace);
            }
        }
    };
    if (result.outcome != ReorderOutcome::kMoved) {
        settleUnmoved();
        return;
    }
    if (EditorIsDirtyNow()) {
        SelectRows(lastSelection);
        switch (AskUnsavedChanges(hwnd)) {
            case UnsavedAnswer::kCancel:
                SetStatus(text::kReorderKept);
                return;
            case UnsavedAnswer::kSave:
                if (!SaveEditor()) {
                    return;
                }
                break;
            case UnsavedAnswer::kDiscard:
                RefillEditorFromStored();
                break;
        }
        result = ReorderByDrop(entryIds, dragged, dropIndex);
        if (result.outcome != ReorderOutcome::kMoved) {
            settleUnmoved();
            return;
        }
    }
    std::vector<expander::Snippet> list = Reordered<expander::Snippet>(Working(), result.order);
    std::vector<uint64_t> ids = Reordered<uint64_t>(entryIds, result.order);
    if (!CommitSnippetList(std::move(list), std::move(ids), std::nullopt, std::u16string(text::kActionReorder))) {
        SelectRows(restore);
        return;
    }
    SelectIds(dragged);
    ProcessSelection();
    SetStatus(text::ReorderedStatus(dragged.size()));
}

}  // namespace prm::snippets
