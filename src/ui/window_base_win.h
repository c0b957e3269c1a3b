#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace prm::ui {

inline constexpr wchar_t kWindowClass[] = L"Paromin.Window";
inline constexpr wchar_t kCustomClass[] = L"Paromin.Custom";

// The object behind one window of the program. The shared window procedure holds the object (and the object of
// its top-level window) while any message is handled, so a window destroyed from inside one of its own handlers,
// or from a child's, is deleted only once the outermost handler has returned.
class WindowBase {
public:
    WindowBase() = default;
    WindowBase(const WindowBase&) = delete;
    WindowBase& operator=(const WindowBase&) = delete;
    // An object that goes while its window still exists detaches first, so no later message reaches freed memory.
    virtual ~WindowBase();

    // The class's whole window procedure; unhandled messages go to DefWindowProcW.
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // After the window is gone (user data cleared, hwnd null). Objects that own themselves call ReleaseSelf.
    virtual void OnNcDestroy() {}

    HWND hwnd = nullptr;
    int32_t refCount = 0;
    bool deletePending = false;

protected:
    // For self-owning objects, from OnNcDestroy: delete now when nothing holds the object, else once the last
    // message in progress is handled.
    void ReleaseSelf();
};

// Registers "Paromin.Window" and "Paromin.Custom". False when either failed (already registered counts as done).
[[nodiscard]] bool RegisterWindowClasses();

// On failure (null) the object is still the caller's, whatever messages it received during the attempt.
HWND CreateTopLevel(WindowBase* object,
                    const std::u16string& title,
                    DWORD style,
                    DWORD exStyle,
                    int x,
                    int y,
                    int width,
                    int height,
                    HWND owner);
// Children are made 10 x 10 at 0,0 for the layout to move, or at `place` (client coordinates) when the caller has
// laid them out already: under Wine every later move of a child is a round trip to the server and a few messages.
HWND CreateCustomChild(WindowBase* object, HWND parent, int id, DWORD extraStyle, const RECT* place = nullptr);
HWND CreateControl(HWND parent,
                   const wchar_t* className,
                   const std::u16string& text,
                   DWORD style,
                   int id,
                   DWORD exStyle = 0,
                   const RECT* place = nullptr);
void MoveControl(HWND parent, int id, int x, int y, int width, int height);

[[nodiscard]] std::u16string GetWindowTextString(HWND window);
[[nodiscard]] std::u16string GetControlText(HWND parent, int id);
void SetFontOnChildren(HWND parent, HFONT font);

// The object of a window of the shared procedure, or null.
[[nodiscard]] WindowBase* WindowObject(HWND window);

}  // namespace prm::ui
