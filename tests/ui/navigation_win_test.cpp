#include "ui/navigation_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "ui/win_test_support.h"
#include "ui/window_base_win.h"

namespace prm::ui {
namespace {

using testing::PumpUntil;

enum : int { kFirst = 1, kMultiline = 2, kReadOnly = 3, kSingleLine = 4, kOk = 5 };

// A dialog-like program window: an edit, a multiline edit, a read-only multiline edit, a single-line edit and a
// default push button, all tab stops, registered in the navigation list like every program window.
class FormWindow : public WindowBase {
public:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CREATE) {
            AddNavigationWindow(hwnd);
        } else if (message == WM_DESTROY) {
            RemoveNavigationWindow(hwnd);
        }
        return WindowBase::HandleMessage(message, wParam, lParam);
    }
};

// The thread's key state as GetKeyState reads it, without touching the real keyboard.
void HoldKeys(bool ctrl, bool shift) {
    BYTE state[256] = {};
    ::GetKeyboardState(state);
    state[VK_CONTROL] = ctrl ? 0x80 : 0;
    state[VK_SHIFT] = shift ? 0x80 : 0;
    state[VK_MENU] = 0;
    state[VK_LWIN] = 0;
    state[VK_RWIN] = 0;
    ::SetKeyboardState(state);
}

struct NavigationTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(RegisterWindowClasses());
        ASSERT_NE(CreateTopLevel(&form, u"탐색", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 50, 50, 400, 300, nullptr),
                  nullptr);
        const DWORD tab = WS_TABSTOP | WS_BORDER;
        CreateControl(form.hwnd, L"EDIT", u"", tab | ES_AUTOHSCROLL, kFirst);
        CreateControl(form.hwnd, L"EDIT", u"", tab | ES_MULTILINE | ES_WANTRETURN, kMultiline);
        CreateControl(form.hwnd, L"EDIT", u"고정", tab | ES_MULTILINE | ES_READONLY, kReadOnly);
        CreateControl(form.hwnd, L"EDIT", u"", tab | ES_AUTOHSCROLL, kSingleLine);
        CreateControl(form.hwnd, L"BUTTON", u"확인", WS_TABSTOP | BS_DEFPUSHBUTTON, kOk);
        ::SetForegroundWindow(form.hwnd);
        ::SetActiveWindow(form.hwnd);
        ASSERT_TRUE(PumpUntil([&] { return ::GetActiveWindow() == form.hwnd; }));
    }
    void TearDown() override {
        HoldKeys(false, false);
        if (form.hwnd) {
            ::DestroyWindow(form.hwnd);
        }
    }

    HWND Control(int id) const { return ::GetDlgItem(form.hwnd, id); }

    // Offers a Tab key-down addressed to the control as the main loop would; returns whether it was consumed.
    bool PressTab(int id, bool ctrl, bool shift) {
        HoldKeys(ctrl, shift);
        ::SetFocus(Control(id));
        MSG message{Control(id), WM_KEYDOWN, VK_TAB, 0x000F0001, ::GetTickCount(), {}};
        const bool consumed = PreTranslateNavigation(message);
        HoldKeys(false, false);
        return consumed;
    }

    FormWindow form;
};

TEST_F(NavigationTest, TabInMultilineEditsMovesFocusAndCtrlTabTypesATab) {
    struct Row {
        const char* name;
        int from;
        bool ctrl;
        bool shift;
        int focusAfter;
        std::u16string multilineText;
        std::u16string readOnlyText;
    };
    const Row rows[] = {
        {"Tab moves to the next control", kMultiline, false, false, kReadOnly, u"", u"고정"},
        {"Shift+Tab moves to the previous control", kMultiline, false, true, kFirst, u"", u"고정"},
        {"Ctrl+Tab types a tab and keeps the focus", kMultiline, true, false, kMultiline, u"\t", u"고정"},
        {"Ctrl+Tab in a read-only edit does nothing", kReadOnly, true, false, kReadOnly, u"", u"고정"},
        {"Tab in a read-only multiline edit moves on", kReadOnly, false, false, kSingleLine, u"", u"고정"},
        {"Tab in a single-line edit goes through the dialog manager", kSingleLine, false, false, kOk, u"", u"고정"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ::SetWindowTextW(Control(kMultiline), L"");
        EXPECT_TRUE(PressTab(row.from, row.ctrl, row.shift));
        EXPECT_EQ(::GetFocus(), Control(row.focusAfter));
        EXPECT_EQ(GetControlText(form.hwnd, kMultiline), row.multilineText);
        EXPECT_EQ(GetControlText(form.hwnd, kReadOnly), row.readOnlyText);
    }
}

TEST_F(NavigationTest, CtrlTabInsertionCanBeUndone) {
    ::SetWindowTextW(Control(kMultiline), L"ab");
    ::SendMessageW(Control(kMultiline), EM_SETSEL, 1, 1);
    ASSERT_TRUE(PressTab(kMultiline, true, false));
    EXPECT_EQ(GetControlText(form.hwnd, kMultiline), u"a\tb");
    ::SendMessageW(Control(kMultiline), EM_UNDO, 0, 0);
    EXPECT_EQ(GetControlText(form.hwnd, kMultiline), u"ab");
}

TEST_F(NavigationTest, MessagesForUnregisteredWindowsAreLeftAlone) {
    RemoveNavigationWindow(form.hwnd);
    HoldKeys(false, false);
    MSG message{Control(kMultiline), WM_KEYDOWN, VK_TAB, 0x000F0001, ::GetTickCount(), {}};
    EXPECT_FALSE(PreTranslateNavigation(message));
    AddNavigationWindow(form.hwnd);
}

TEST_F(NavigationTest, KeyHandlerSeesKeysFirstAndMayCloseItsWindow) {
    RemoveNavigationWindow(form.hwnd);
    int calls = 0;
    AddNavigationWindow(form.hwnd, [&](HWND window, const MSG& message) {
        ++calls;
        if (message.wParam == VK_F5) {
            ::DestroyWindow(window);  // removes the entry while it is being used
            return true;
        }
        return false;
    });
    MSG other{Control(kFirst), WM_KEYDOWN, 'A', 0, ::GetTickCount(), {}};
    (void)PreTranslateNavigation(other);
    MSG f5{Control(kFirst), WM_KEYDOWN, VK_F5, 0, ::GetTickCount(), {}};
    EXPECT_TRUE(PreTranslateNavigation(f5));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(form.hwnd, nullptr);
}

TEST_F(NavigationTest, ReactivationRestoresTheFocusedControlOrTheDefaultButton) {
    FormWindow other;
    ASSERT_NE(CreateTopLevel(&other, u"다른 창", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 500, 50, 200, 200, nullptr),
              nullptr);
    auto activate = [&](HWND window) {
        ::SetForegroundWindow(window);
        ::SetActiveWindow(window);
        return PumpUntil([&] { return ::GetActiveWindow() == window; });
    };

    ::SetFocus(Control(kSingleLine));
    ASSERT_TRUE(activate(other.hwnd));
    ::SetFocus(other.hwnd);
    ASSERT_TRUE(activate(form.hwnd));
    EXPECT_EQ(::GetFocus(), Control(kSingleLine));

    // The remembered control is hidden while the window is inactive: the default push button takes the focus.
    ASSERT_TRUE(activate(other.hwnd));
    ::ShowWindow(Control(kSingleLine), SW_HIDE);
    ASSERT_TRUE(activate(form.hwnd));
    EXPECT_EQ(::GetFocus(), Control(kOk));
    ::DestroyWindow(other.hwnd);
}

TEST_F(NavigationTest, FirstActivationFocusesTheChosenControlInsteadOfTheDefaultButton) {
    FormWindow fresh;
    ASSERT_NE(CreateTopLevel(&fresh, u"새 창", WS_OVERLAPPEDWINDOW, 0, 500, 50, 300, 200, nullptr), nullptr);
    CreateControl(fresh.hwnd, L"BUTTON", u"확인", WS_TABSTOP | BS_DEFPUSHBUTTON, kOk);
    HWND box = CreateControl(fresh.hwnd, L"EDIT", u"", WS_TABSTOP | ES_MULTILINE, kMultiline);
    SetFirstFocus(fresh.hwnd, box);
    ::ShowWindow(fresh.hwnd, SW_SHOW);
    ::SetForegroundWindow(fresh.hwnd);
    ASSERT_TRUE(PumpUntil([&] { return ::GetActiveWindow() == fresh.hwnd; }));
    EXPECT_EQ(::GetFocus(), box);
    ::DestroyWindow(fresh.hwnd);
}

TEST_F(NavigationTest, LocalHotkeysNeedExactlyTheirModifiers) {
    const MSG keyT{form.hwnd, WM_KEYDOWN, 'T', 0, 0, {}};
    const MSG keyUpT{form.hwnd, WM_KEYUP, 'T', 0, 0, {}};
    HoldKeys(true, false);
    EXPECT_TRUE(MatchLocalHotkey(keyT, 2, 'T'));
    EXPECT_FALSE(MatchLocalHotkey(keyT, 2 | 4, 'T'));
    EXPECT_FALSE(MatchLocalHotkey(keyUpT, 2, 'T'));
    HoldKeys(true, true);
    EXPECT_TRUE(MatchLocalHotkey(keyT, 2 | 4, 'T'));
    EXPECT_FALSE(MatchLocalHotkey(keyT, 2, 'T'));
    HoldKeys(false, false);
}

}  // namespace
}  // namespace prm::ui
