#include "mini/key_strokes.h"

#include <algorithm>
#include <cstdlib>

namespace prm::mini {

namespace {

constexpr uint32_t kVkLeftWin = 0x5B;
constexpr uint32_t kVkLeftShift = 0xA0;
constexpr uint32_t kVkS = 0x53;
constexpr int kMaxVolumeSteps = 20;

}  // namespace

std::vector<KeyStroke> MuteStrokes() {
    return {{kVkVolumeMute, kKeyExtended}, {kVkVolumeMute, kKeyExtended | kKeyUp}};
}

std::vector<KeyStroke> CaptureStrokes() {
    return {{kVkLeftWin, kKeyExtended},         {kVkLeftShift, 0}, {kVkS, 0}, {kVkS, kKeyUp}, {kVkLeftShift, kKeyUp},
            {kVkLeftWin, kKeyExtended | kKeyUp}};
}

std::vector<KeyStroke> NudgeStrokes() {
    return {{kVkNudge, 0}, {kVkNudge, kKeyUp}};
}

std::vector<KeyStroke> VolumeStrokes(int notches) {
    const int steps = std::clamp(notches, -kMaxVolumeSteps, kMaxVolumeSteps);
    const uint32_t vk = steps > 0 ? kVkVolumeUp : kVkVolumeDown;
    std::vector<KeyStroke> strokes;
    for (int i = 0; i < std::abs(steps); ++i) {
        strokes.push_back({vk, kKeyExtended});
        strokes.push_back({vk, kKeyExtended | kKeyUp});
    }
    return strokes;
}

bool WaitModifiersReleased(ModifierPort& port) {
    const auto anyDown = [&port](const auto& keys) {
        return std::any_of(std::begin(keys), std::end(keys), [&port](uint32_t vk) { return port.IsDown(vk); });
    };
    if (anyDown(kMenuModifiers)) {
        port.SendNudge();
    }
    for (uint32_t elapsed = 0;; elapsed += kModifierPollMs) {
        if (!anyDown(kWatchedModifiers)) {
            return true;
        }
        if (elapsed >= kModifierLimitMs) {
            return false;
        }
        port.Wait(kModifierPollMs);
    }
}

}  // namespace prm::mini
