#include "expander/key_state_tracker.h"

#include <algorithm>
#include <array>
#include <span>

namespace prm::expander {

namespace {

// Generic, left and right forms.
constexpr std::array<uint32_t, 3> kShiftKeys = {0x10, 0xA0, 0xA1};
constexpr std::array<uint32_t, 3> kCtrlKeys = {0x11, 0xA2, 0xA3};
constexpr std::array<uint32_t, 3> kAltKeys = {0x12, 0xA4, 0xA5};
constexpr std::array<uint32_t, 2> kWinKeys = {0x5B, 0x5C};

bool IsTracked(uint32_t vk) {
    const auto in = [vk](std::span<const uint32_t> keys) { return std::ranges::find(keys, vk) != keys.end(); };
    return vk == kVkCapital || in(kShiftKeys) || in(kCtrlKeys) || in(kAltKeys) || in(kWinKeys);
}

}  // namespace

void KeyStateTracker::NotePassed(const KeyEvent& event) {
    const uint32_t vk = event.vk & 0xFF;
    if (vk != event.vk || !IsTracked(vk)) {
        return;
    }
    if (vk == kVkCapital && !event.Up() && !down_[vk] && capsKnown_) {
        capsOn_ = !capsOn_;
    }
    down_[vk] = !event.Up();
}

bool KeyStateTracker::AnyDown() const {
    const auto any = [this](std::span<const uint32_t> keys) {
        return std::ranges::any_of(keys, [this](uint32_t vk) { return down_[vk]; });
    };
    return any(kShiftKeys) || any(kCtrlKeys) || any(kAltKeys) || any(kWinKeys);
}

void KeyStateTracker::KeepOnly(const Modifiers& physical) {
    const auto release = [this](std::span<const uint32_t> keys, bool stillDown) {
        if (!stillDown) {
            for (const uint32_t vk : keys) {
                down_[vk] = false;
            }
        }
    };
    release(kShiftKeys, physical.shift);
    release(kCtrlKeys, physical.ctrl);
    release(kAltKeys, physical.alt);
    release(kWinKeys, physical.win);
}

}  // namespace prm::expander
