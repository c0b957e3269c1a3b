#include "mini/send_keys_win.h"

#include <windows.h>

#include "app/entry_points_win.h"

namespace prm::mini {

namespace {

class SystemModifiers final : public ModifierPort {
public:
    bool IsDown(uint32_t vk) override { return (::GetAsyncKeyState(static_cast<int>(vk)) & 0x8000) != 0; }
    void SendNudge() override { (void)SendStrokes(NudgeStrokes()); }
    void Wait(uint32_t ms) override { (void)WaitPumpingSent(ms); }
};

}  // namespace

INPUT MakeKeyInput(WORD vk, DWORD flags, ULONG_PTR extra) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = flags;
    input.ki.time = 0;
    input.ki.dwExtraInfo = extra;
    return input;
}

bool SendStrokes(const std::vector<KeyStroke>& strokes, bool zeroScan) {
    if (strokes.empty()) {
        return true;
    }
    const ULONG_PTR extra = static_cast<ULONG_PTR>(app::PassThroughInputExtra());
    std::vector<INPUT> inputs;
    inputs.reserve(strokes.size());
    for (const KeyStroke& stroke : strokes) {
        inputs.push_back(MakeKeyInput(static_cast<WORD>(stroke.vk), stroke.flags, extra));
        if (zeroScan) {
            inputs.back().ki.wScan = 0;
        }
    }
    return ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

uint32_t WaitPumpingSent(uint32_t ms) {
    const DWORD start = ::GetTickCount();
    while (true) {
        MSG message;
        // Peeking for sent messages only makes the system deliver them; nothing is removed from the queue.
        ::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        const DWORD elapsed = ::GetTickCount() - start;
        if (elapsed >= ms) {
            return elapsed;
        }
        ::MsgWaitForMultipleObjectsEx(0, nullptr, ms - elapsed, QS_SENDMESSAGE, 0);
    }
}

bool WaitModifiersReleased() {
    SystemModifiers port;
    return WaitModifiersReleased(port);
}

}  // namespace prm::mini
