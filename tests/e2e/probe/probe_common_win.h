#pragma once

// The stand-in windows the e2e helpers run: a class, a frame that hands the focus to its field, a field that keeps
// what was typed, key strokes as another program would inject them, and the message loop.

#include <windows.h>

#include <string>

// Registers a window class of this program with PROCEDURE and a system colour (COLOR_*) as background.
void RegisterProbeClass(const wchar_t* name, WNDPROC procedure, int systemColour);

// The end of a top-level stand-in's procedure: WM_DESTROY ends the message loop, the rest is the default.
LRESULT QuitOnDestroy(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A frame whose focus goes on to the field set with SetFrameField, as an application's frame gives it to its
// editor; closing it ends the message loop.
void SetFrameField(HWND field);
LRESULT CALLBACK FieldFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A stand-in field's text as typed into it.
struct TypedText {
    std::wstring text;
    bool enterBreaksLine = false;  // Enter adds CR LF, as in a terminal; otherwise it is dropped

    // One unit as a plain field takes it: Backspace removes the last unit, control characters are dropped.
    void Type(wchar_t unit);
    // The field's part of its window procedure: WM_CHAR types (and repaints), WM_GETTEXTLENGTH and WM_GETTEXT read.
    // True with RESULT set when MESSAGE was one of those.
    bool Answer(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
};

// One press and release of virtual key VK through SendInput, untagged, as another program would inject it; false
// when the system took neither.
bool SendKeyStroke(WORD vk);

// Brings FRAME to the front with FOCUS focused, prints "LABEL 0xHANDLE" (FOCUS's handle) for the script, then runs
// the message loop until the frame is closed. Returns wmain's exit code.
int ShowAndRun(HWND frame, HWND focus, const wchar_t* label);
