#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "mini/key_strokes.h"

// Synthesised keys and the waits around them, shared by the mini tools that send keys (mute, capture, search).
namespace prm::mini {

// One keyboard INPUT with the key's scan code and the extra information given (the expander's pass-through tag,
// so a running expander neither holds nor records the key).
[[nodiscard]] INPUT MakeKeyInput(WORD vk, DWORD flags, ULONG_PTR extra);

// Sends the strokes in one SendInput call, tagged; `zeroScan` leaves the scan codes 0 (media keys). True when all
// were taken.
bool SendStrokes(const std::vector<KeyStroke>& strokes, bool zeroScan = false);

// Waits at least `ms` while still serving messages other threads send to this thread (event hooks, cross-thread
// SendMessage); posted messages and input stay queued. Returns the milliseconds that passed.
uint32_t WaitPumpingSent(uint32_t ms);

// Until no Ctrl, Alt, Shift or Win key is down, at most about 1.5 s; false when one is still held then.
[[nodiscard]] bool WaitModifiersReleased();

}  // namespace prm::mini
