#include "ui/navigation_win.h"

#include <windows.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "ui/navigation_rules.h"

namespace prm::ui {

namespace {

struct NavigationEntry {
    HWND window = nullptr;
    NavigationKeyHandler handler;
    HWND lastFocus = nullptr;
};

std::vector<NavigationEntry>& Entries() {
    static std::vector<NavigationEntry> entries;
    return entries;
}

NavigationEntry* FindEntry(HWND window) {
    auto& entries = Entries();
    auto it =
        std::find_if(entries.begin(), entries.end(), [&](const NavigationEntry& e) { return e.window == window; });
    return it == entries.end() ? nullptr : &*it;
}

bool KeyHeld(int virtualKey) {
    return ::GetKeyState(virtualKey) < 0;
}

bool ClassIs(HWND window, const wchar_t* expected) {
    wchar_t name[32] = {};
    const int length = ::GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return length > 0 && ::CompareStringOrdinal(name, length, expected, -1, TRUE) == CSTR_EQUAL;
}

bool IsMultilineEditOf(HWND active, HWND target) {
    return target && ::IsChild(active, target) && ClassIs(target, L"Edit") &&
           (::GetWindowLongPtrW(target, GWL_STYLE) & ES_MULTILINE);
}

bool Focusable(HWND window, HWND child) {
    return child && ::IsWindow(child) && ::IsChild(window, child) && ::IsWindowVisible(child) &&
           ::IsWindowEnabled(child);
}

HWND FirstDefaultButton(HWND window) {
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        const LONG_PTR style = ::GetWindowLongPtrW(child, GWL_STYLE);
        if (ClassIs(child, L"Button") && (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && ::IsWindowVisible(child) &&
            ::IsWindowEnabled(child)) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace

void AddNavigationWindow(HWND window, NavigationKeyHandler handler) {
    Entries().push_back({window, std::move(handler), nullptr});
}

void RemoveNavigationWindow(HWND window) {
    std::erase_if(Entries(), [&](const NavigationEntry& e) { return e.window == window; });
}

void SetFirstFocus(HWND window, HWND control) {
    if (NavigationEntry* entry = FindEntry(window)) {
        entry->lastFocus = control;
    }
}

bool PreTranslateNavigation(MSG& message) {
    HWND active = ::GetActiveWindow();
    NavigationEntry* entry = active ? FindEntry(active) : nullptr;
    if (!entry) {
        return false;
    }
    const bool keyDown = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
    if (entry->handler && keyDown) {
        // A copy: the handler may close its window, which removes the entry (and may move the others).
        const NavigationKeyHandler handler = entry->handler;
        if (handler(active, message)) {
            return true;
        }
        if (!::IsWindow(active)) {
            return false;
        }
    }
    TabKeyContext context;
    context.isTabKeyDown = message.message == WM_KEYDOWN && message.wParam == VK_TAB;
    if (context.isTabKeyDown) {
        context.targetIsMultilineEdit = IsMultilineEditOf(active, message.hwnd);
        context.targetIsReadOnly = (::GetWindowLongPtrW(message.hwnd, GWL_STYLE) & ES_READONLY) != 0;
        context.ctrlHeld = KeyHeld(VK_CONTROL);
        context.shiftHeld = KeyHeld(VK_SHIFT);
    }
    const TabAction action = DecideTabKey(context);
    switch (action) {
        case TabAction::kFocusNext:
        case TabAction::kFocusPrevious: {
            const BOOL previous = action == TabAction::kFocusPrevious;
            if (HWND next = ::GetNextDlgTabItem(active, message.hwnd, previous)) {
                ::SetFocus(next);
            }
            return true;
        }
        case TabAction::kInsertTab:
            ::SendMessageW(message.hwnd, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"\t"));
            return true;
        case TabAction::kSwallow:
            return true;
        case TabAction::kNotHandled:
            break;
    }
    return ::IsDialogMessageW(active, &message) != FALSE;
}

void RestoreFocusOnActivate(HWND window, bool active) {
    NavigationEntry* entry = FindEntry(window);
    if (!entry) {
        return;
    }
    HWND focus = ::GetFocus();
    const bool focusOnChild = focus && focus != window && ::IsChild(window, focus);
    if (!active) {
        if (focusOnChild) {
            entry->lastFocus = focus;
        }
        return;
    }
    if (focusOnChild) {
        return;
    }
    HWND target = Focusable(window, entry->lastFocus) ? entry->lastFocus : FirstDefaultButton(window);
    if (!target) {
        target = ::GetNextDlgTabItem(window, nullptr, FALSE);
    }
    if (target) {
        ::SetFocus(target);
    }
}

bool MatchLocalHotkey(const MSG& message, unsigned modifiers, unsigned virtualKey) {
    const bool keyDown = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
    unsigned held = 0;
    held |= KeyHeld(VK_MENU) ? kModAlt : 0;
    held |= KeyHeld(VK_CONTROL) ? kModCtrl : 0;
    held |= KeyHeld(VK_SHIFT) ? kModShift : 0;
    held |= (KeyHeld(VK_LWIN) || KeyHeld(VK_RWIN)) ? kModWin : 0;
    return LocalHotkeyMatches(keyDown, message.wParam, held, modifiers, virtualKey);
}

}  // namespace prm::ui
