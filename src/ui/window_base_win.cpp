#include "ui/window_base_win.h"

#include <windows.h>

#include "base/wide_win.h"
#include "ui/catch_all.h"
#include "ui/navigation_win.h"

namespace prm::ui {

namespace {

LRESULT CALLBACK SharedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

WindowBase* ObjectOf(HWND window) {
    return reinterpret_cast<WindowBase*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

// Holds an object for the duration of one message; the last holder of an object whose window is gone deletes it.
class Hold {
public:
    explicit Hold(WindowBase* object) : object_(object) {
        if (object_) {
            ++object_->refCount;
        }
    }
    ~Hold() {
        if (object_ && --object_->refCount <= 0 && object_->deletePending) {
            delete object_;
        }
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    WindowBase* object_;
};

// The object of the root window when it is another window of this procedure, so a child's handler can close its
// top-level window without the top-level object vanishing under it.
WindowBase* RootObject(HWND window) {
    HWND root = ::GetAncestor(window, GA_ROOT);
    if (!root || root == window) {
        return nullptr;
    }
    return WindowObject(root);
}

LRESULT Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowBase* object = nullptr;
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        object = create ? static_cast<WindowBase*>(create->lpCreateParams) : nullptr;
        if (!object) {
            return ::DefWindowProcW(window, message, wParam, lParam);
        }
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
        object->hwnd = window;
    } else {
        object = ObjectOf(window);
        if (!object) {
            return ::DefWindowProcW(window, message, wParam, lParam);
        }
    }
    // Root first: its hold is released last, after the child object's own.
    Hold rootHold(RootObject(window));
    Hold hold(object);
    const LRESULT result = object->HandleMessage(message, wParam, lParam);
    if (message == WM_ACTIVATE) {
        RestoreFocusOnActivate(window, LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0);
    } else if (message == WM_NCDESTROY) {
        // Normally gone at WM_DESTROY already; a stale entry would match a later window that reuses the handle.
        RemoveNavigationWindow(window);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        object->hwnd = nullptr;
        object->OnNcDestroy();
    }
    return result;
}

LRESULT CALLBACK SharedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return CatchAll<LRESULT>(0, [&] { return Dispatch(window, message, wParam, lParam); });
}

HINSTANCE ModuleInstance() {
    return ::GetModuleHandleW(nullptr);
}

bool RegisterOne(const WNDCLASSEXW& windowClass) {
    return ::RegisterClassExW(&windowClass) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// Raises the count over CreateWindowExW: a creation that fails after WM_NCCREATE runs WM_NCDESTROY, and a
// self-owning object must not delete itself then, since the caller still holds and disposes of it.
HWND CreateHeld(WindowBase* object,
                DWORD exStyle,
                const wchar_t* className,
                const wchar_t* title,
                DWORD style,
                int x,
                int y,
                int width,
                int height,
                HWND parent,
                HMENU menuOrId) {
    ++object->refCount;
    HWND window = ::CreateWindowExW(exStyle, className, title, style, x, y, width, height, parent, menuOrId,
                                    ModuleInstance(), object);
    --object->refCount;
    if (!window) {
        object->deletePending = false;
    }
    return window;
}

}  // namespace

WindowBase::~WindowBase() {
    if (hwnd) {
        HWND window = hwnd;
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        hwnd = nullptr;
        ::DestroyWindow(window);
    }
}

LRESULT WindowBase::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

void WindowBase::ReleaseSelf() {
    if (refCount < 1) {
        delete this;
    } else {
        deletePending = true;
    }
}

bool RegisterWindowClasses() {
    WNDCLASSEXW topLevel{};
    topLevel.cbSize = sizeof topLevel;
    topLevel.lpfnWndProc = SharedWindowProc;
    topLevel.hInstance = ModuleInstance();
    topLevel.hIcon = ::LoadIconW(ModuleInstance(), MAKEINTRESOURCEW(1));
    topLevel.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    topLevel.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    topLevel.lpszClassName = kWindowClass;

    WNDCLASSEXW custom{};
    custom.cbSize = sizeof custom;
    custom.style = CS_DBLCLKS;
    custom.lpfnWndProc = SharedWindowProc;
    custom.hInstance = ModuleInstance();
    custom.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    custom.lpszClassName = kCustomClass;

    const bool topLevelDone = RegisterOne(topLevel);
    const bool customDone = RegisterOne(custom);
    return topLevelDone && customDone;
}

HWND CreateTopLevel(WindowBase* object,
                    const std::u16string& title,
                    DWORD style,
                    DWORD exStyle,
                    int x,
                    int y,
                    int width,
                    int height,
                    HWND owner) {
    return CreateHeld(object, exStyle, kWindowClass, base::Wide(title), style, x, y, width, height, owner, nullptr);
}

namespace {

RECT PlaceOrDefault(const RECT* place) {
    return place ? *place : RECT{0, 0, 10, 10};
}

}  // namespace

HWND CreateCustomChild(WindowBase* object, HWND parent, int id, DWORD extraStyle, const RECT* place) {
    const RECT at = PlaceOrDefault(place);
    return CreateHeld(object, 0, kCustomClass, L"", WS_CHILD | WS_VISIBLE | extraStyle, at.left, at.top,
                      at.right - at.left, at.bottom - at.top, parent,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)));
}

HWND CreateControl(HWND parent,
                   const wchar_t* className,
                   const std::u16string& text,
                   DWORD style,
                   int id,
                   DWORD exStyle,
                   const RECT* place) {
    const RECT at = PlaceOrDefault(place);
    return ::CreateWindowExW(exStyle, className, base::Wide(text), WS_CHILD | WS_VISIBLE | style, at.left, at.top,
                             at.right - at.left, at.bottom - at.top, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ModuleInstance(), nullptr);
}

void MoveControl(HWND parent, int id, int x, int y, int width, int height) {
    if (HWND child = ::GetDlgItem(parent, id)) {
        ::SetWindowPos(child, nullptr, x, y, width, height, SWP_NOACTIVATE | SWP_NOZORDER);
    }
}

std::u16string GetWindowTextString(HWND window) {
    const int length = ::GetWindowTextLengthW(window);
    if (length <= 0) {
        return {};
    }
    // Read straight into the result: the text may be private (a password field), so no second copy is left behind.
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    const int read = ::GetWindowTextW(window, reinterpret_cast<wchar_t*>(text.data()), length + 1);
    text.resize(read > 0 ? static_cast<size_t>(read) : 0);
    return text;
}

std::u16string GetControlText(HWND parent, int id) {
    HWND control = ::GetDlgItem(parent, id);
    return control ? GetWindowTextString(control) : std::u16string();
}

void SetFontOnChildren(HWND parent, HFONT font) {
    ::EnumChildWindows(
        parent,
        [](HWND child, LPARAM font) -> BOOL {
            ::SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), TRUE);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(font));
}

WindowBase* WindowObject(HWND window) {
    // The class's procedure, not the window's: a subclassed window of ours is still ours.
    if (!window || ::GetClassLongPtrW(window, GCLP_WNDPROC) != reinterpret_cast<ULONG_PTR>(&SharedWindowProc)) {
        return nullptr;
    }
    return ObjectOf(window);
}

}  // namespace prm::ui
