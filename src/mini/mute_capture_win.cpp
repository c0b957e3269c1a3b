#include <windows.h>

#include <mutex>
#include <string>

#include "app/entry_points_win.h"
#include "mini/send_keys_win.h"

namespace prm::mini {

namespace {

using PlaySoundFn = BOOL(WINAPI*)(LPCWSTR, HMODULE, DWORD);
constexpr DWORD kPlayFileAsync = 0x20003;  // SND_FILENAME | SND_ASYNC | SND_NODEFAULT

// Loaded once and kept for the process: the sound plays asynchronously and must not lose its library. Only from
// System32, so a winmm.dll dropped beside the executable is never loaded.
PlaySoundFn PlaySoundFunction() {
    static std::once_flag once;
    static PlaySoundFn function = nullptr;
    std::call_once(once, [] {
        if (HMODULE winmm = ::LoadLibraryExW(L"winmm.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
            function = reinterpret_cast<PlaySoundFn>(reinterpret_cast<void*>(::GetProcAddress(winmm, "PlaySoundW")));
        }
    });
    return function;
}

void PlayNotifySound() {
    wchar_t folder[MAX_PATH + 1] = {};
    const UINT length = ::GetWindowsDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return;
    }
    const std::wstring path = std::wstring(folder, length) + L"\\Media\\notify.wav";
    if (::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        return;
    }
    if (PlaySoundFn play = PlaySoundFunction()) {
        play(path.c_str(), nullptr, kPlayFileAsync);
    }
}

}  // namespace

}  // namespace prm::mini

namespace prm::app {

// The system's own mute key decides; the tool never reads the mute state.
void ToggleMute() {
    (void)mini::SendStrokes(mini::MuteStrokes());
    mini::PlayNotifySound();
}

// The hotkey's own modifiers are usually still down when it fires; the capture combination is sent only once they
// are up, so the system does not see Alt+Win+Shift+S.
void RunExtraCaptureKey() {
    if (!mini::WaitModifiersReleased()) {
        return;
    }
    (void)mini::SendStrokes(mini::CaptureStrokes());
}

}  // namespace prm::app
