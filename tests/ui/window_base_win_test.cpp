#include "ui/window_base_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "ui/modal_loop_win.h"
#include "ui/win_test_support.h"

namespace prm::ui {
namespace {

using testing::PumpUntil;
using testing::SelfOwnedWindow;

constexpr UINT kCloseRoot = WM_APP + 50;

// What the closing child saw from inside its handler, kept outside both objects since both are gone afterwards.
struct Observed {
    bool rootDeleted = false;
    bool childDeleted = false;
    bool rootDeletedInHandler = true;
    bool childDeletedInHandler = true;
    HWND rootHwndInHandler = reinterpret_cast<HWND>(1);
    int32_t rootRefCountInHandler = 0;
};

// A child control that closes its top-level window from inside its own handler and then still uses both
// objects, as a "Close" button that also updates its window's state would.
class ClosingChild : public WindowBase {
public:
    ClosingChild(WindowBase* root, Observed& observed) : root_(root), observed_(observed) {}
    ~ClosingChild() override { observed_.childDeleted = true; }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kCloseRoot) {
            ::DestroyWindow(::GetAncestor(hwnd, GA_ROOT));
            observed_.rootDeletedInHandler = observed_.rootDeleted;
            observed_.childDeletedInHandler = observed_.childDeleted;
            observed_.rootHwndInHandler = root_->hwnd;
            observed_.rootRefCountInHandler = root_->refCount;
            return 7;
        }
        return WindowBase::HandleMessage(message, wParam, lParam);
    }
    void OnNcDestroy() override { ReleaseSelf(); }

private:
    WindowBase* root_;
    Observed& observed_;
};

// Fails its creation in WM_CREATE, after WM_NCCREATE attached it.
class RefusingWindow : public SelfOwnedWindow {
public:
    using SelfOwnedWindow::SelfOwnedWindow;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        return message == WM_CREATE ? -1 : WindowBase::HandleMessage(message, wParam, lParam);
    }
};

class QuietWindow : public WindowBase {};

struct WindowBaseTest : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(RegisterWindowClasses()); }
};

TEST_F(WindowBaseTest, TopLevelClosedFromAChildHandlerIsDeletedOnlyAfterTheHandlerReturns) {
    Observed observed;
    auto* root = new SelfOwnedWindow(&observed.rootDeleted);
    HWND rootWindow = CreateTopLevel(root, u"파로민 시험", WS_OVERLAPPEDWINDOW, 0, 10, 10, 300, 200, nullptr);
    ASSERT_NE(rootWindow, nullptr);
    EXPECT_EQ(root->hwnd, rootWindow);
    EXPECT_EQ(WindowObject(rootWindow), root);
    EXPECT_EQ(GetWindowTextString(rootWindow), u"파로민 시험");

    auto* child = new ClosingChild(root, observed);
    HWND childWindow = CreateCustomChild(child, rootWindow, 100, 0);
    ASSERT_NE(childWindow, nullptr);
    EXPECT_EQ(::GetDlgItem(rootWindow, 100), childWindow);
    EXPECT_EQ(root->refCount, 0);

    EXPECT_EQ(::SendMessageW(childWindow, kCloseRoot, 0, 0), 7);

    // Inside the handler both windows were gone but both objects alive, the root held by the child's message.
    EXPECT_FALSE(observed.rootDeletedInHandler);
    EXPECT_FALSE(observed.childDeletedInHandler);
    EXPECT_EQ(observed.rootHwndInHandler, nullptr);
    EXPECT_GE(observed.rootRefCountInHandler, 1);
    // Afterwards both are deleted.
    EXPECT_TRUE(observed.rootDeleted);
    EXPECT_TRUE(observed.childDeleted);
    EXPECT_FALSE(::IsWindow(rootWindow));
}

TEST_F(WindowBaseTest, WindowClosedOutsideAnyHandlerIsDeletedAtOnce) {
    bool deleted = false;
    auto* object = new SelfOwnedWindow(&deleted);
    HWND window = CreateTopLevel(object, u"", WS_OVERLAPPEDWINDOW, 0, 0, 0, 100, 100, nullptr);
    ASSERT_NE(window, nullptr);
    ::DestroyWindow(window);
    EXPECT_TRUE(deleted);
}

TEST_F(WindowBaseTest, FailedCreationLeavesTheObjectToTheCaller) {
    bool deleted = false;
    auto* object = new RefusingWindow(&deleted);
    EXPECT_EQ(CreateTopLevel(object, u"", WS_OVERLAPPEDWINDOW, 0, 0, 0, 100, 100, nullptr), nullptr);
    // It went through WM_NCDESTROY, yet it is still here and not marked for a later deletion.
    EXPECT_FALSE(deleted);
    EXPECT_EQ(object->hwnd, nullptr);
    EXPECT_FALSE(object->deletePending);
    delete object;
    EXPECT_TRUE(deleted);
}

TEST_F(WindowBaseTest, ObjectDeletedBeforeItsWindowDetachesAndDestroysIt) {
    auto* object = new QuietWindow();
    HWND window = CreateTopLevel(object, u"", WS_OVERLAPPEDWINDOW, 0, 0, 0, 100, 100, nullptr);
    ASSERT_NE(window, nullptr);
    delete object;
    EXPECT_FALSE(::IsWindow(window));
}

TEST_F(WindowBaseTest, ControlsAreCreatedMovedAndRead) {
    QuietWindow parent;
    ASSERT_NE(CreateTopLevel(&parent, u"", WS_OVERLAPPEDWINDOW, 0, 0, 0, 300, 200, nullptr), nullptr);
    HWND edit = CreateControl(parent.hwnd, L"EDIT", u"가나다 text", ES_AUTOHSCROLL, 11);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(GetControlText(parent.hwnd, 11), u"가나다 text");
    EXPECT_EQ(GetControlText(parent.hwnd, 99), u"");
    ::SetWindowTextW(edit, L"");
    EXPECT_EQ(GetControlText(parent.hwnd, 11), u"");

    MoveControl(parent.hwnd, 11, 5, 6, 70, 20);
    MoveControl(parent.hwnd, 99, 5, 6, 70, 20);  // no such control: nothing happens
    RECT rect{};
    ::GetWindowRect(edit, &rect);
    ::MapWindowPoints(nullptr, parent.hwnd, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.left, 5);
    EXPECT_EQ(rect.top, 6);
    EXPECT_EQ(rect.right - rect.left, 70);
    EXPECT_EQ(rect.bottom - rect.top, 20);

    HWND button = CreateControl(parent.hwnd, L"BUTTON", u"확인", BS_PUSHBUTTON, 12);
    HFONT font = static_cast<HFONT>(::GetStockObject(ANSI_FIXED_FONT));
    SetFontOnChildren(parent.hwnd, font);
    EXPECT_EQ(reinterpret_cast<HFONT>(::SendMessageW(edit, WM_GETFONT, 0, 0)), font);
    EXPECT_EQ(reinterpret_cast<HFONT>(::SendMessageW(button, WM_GETFONT, 0, 0)), font);
    ::DestroyWindow(parent.hwnd);
}

// A dialog that finishes when it receives kFinish, recording whether its owner was disabled meanwhile.
class FinishingDialog : public WindowBase {
public:
    static constexpr UINT kFinish = WM_APP + 60;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kFinish) {
            ownerWasDisabled = owner && !::IsWindowEnabled(owner);
            done = true;
            return 0;
        }
        return WindowBase::HandleMessage(message, wParam, lParam);
    }
    HWND owner = nullptr;
    bool done = false;
    bool ownerWasDisabled = false;
};

TEST_F(WindowBaseTest, ModalLoopDisablesTheOwnerUntilDoneThenDestroysTheDialog) {
    QuietWindow owner;
    ASSERT_NE(CreateTopLevel(&owner, u"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 0, 300, 200, nullptr), nullptr);
    FinishingDialog dialog;
    dialog.owner = owner.hwnd;
    HWND dialogWindow = CreateTopLevel(&dialog, u"", WS_POPUPWINDOW | WS_CAPTION, 0, 20, 20, 200, 100, owner.hwnd);
    ASSERT_NE(dialogWindow, nullptr);
    ::PostMessageW(dialogWindow, FinishingDialog::kFinish, 0, 0);

    RunModalLoop(dialogWindow, owner.hwnd, dialog.done);

    EXPECT_TRUE(dialog.ownerWasDisabled);
    EXPECT_TRUE(::IsWindowEnabled(owner.hwnd));
    EXPECT_FALSE(::IsWindow(dialogWindow));
    EXPECT_EQ(dialog.hwnd, nullptr);
    ::DestroyWindow(owner.hwnd);
}

TEST_F(WindowBaseTest, ModalLoopEndedByQuitPassesTheQuitOn) {
    QuietWindow owner;
    ASSERT_NE(CreateTopLevel(&owner, u"", WS_OVERLAPPEDWINDOW, 0, 0, 0, 300, 200, nullptr), nullptr);
    FinishingDialog dialog;
    HWND dialogWindow = CreateTopLevel(&dialog, u"", WS_POPUPWINDOW, 0, 20, 20, 200, 100, owner.hwnd);
    ASSERT_NE(dialogWindow, nullptr);
    ::PostQuitMessage(42);

    RunModalLoop(dialogWindow, owner.hwnd, dialog.done);

    EXPECT_FALSE(dialog.done);
    EXPECT_FALSE(::IsWindow(dialogWindow));
    EXPECT_TRUE(::IsWindowEnabled(owner.hwnd));
    MSG message{};
    bool sawQuit = false;
    ASSERT_TRUE(PumpUntil([&] {
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                sawQuit = true;
                return true;
            }
        }
        return false;
    }));
    EXPECT_TRUE(sawQuit);
    EXPECT_EQ(message.wParam, 42u);
    ::DestroyWindow(owner.hwnd);
}

}  // namespace
}  // namespace prm::ui
