#include "hotkeys/key_capture.h"

#include "hotkeys/hotkey_table.h"
#include "hotkeys/key_names.h"

namespace prm::hotkeys {

bool CaptureResultCancels(uint32_t vk, uint32_t mods) {
    return vk == 0 || (vk == 0x1B && (mods & kModMask) == 0);
}

namespace {

// The side-neutral code of a left or right modifier (the system reports both as down), else 0.
uint32_t NeutralModifier(uint32_t vk) {
    switch (ModifierBitOfKey(vk)) {
        case kModShift:
            return vk == 0x10 ? 0 : 0x10;
        case kModCtrl:
            return vk == 0x11 ? 0 : 0x11;
        case kModAlt:
            return vk == 0x12 ? 0 : 0x12;
        default:
            return 0;
    }
}

}  // namespace

void KeyCapture::ClearKeys() {
    heldAtStart_.reset();
    heldAtStartMods_ = 0;
    pressed_.reset();
    pressedMods_ = 0;
}

bool KeyCapture::Begin(uintptr_t target) {
    if (hooked_) {
        if (target_ != 0 && target_ != target && !completed_) {
            platform_.PostResult(target_, 0, 0);
        }
        StopHook();
    }
    completed_ = false;
    ClearKeys();
    // Keys already down (Ctrl held while clicking, say) are remembered so that their auto-repeat is swallowed and
    // a held modifier still counts.
    for (uint32_t vk = 8; vk <= 254; ++vk) {
        if (platform_.IsKeyDown(vk) && !releaseSwallowed_.test(vk)) {
            heldAtStart_.set(vk);
            heldAtStartMods_ |= ModifierBitOfKey(vk);
        }
    }
    target_ = target;
    hooked_ = platform_.InstallHook();
    if (!hooked_) {
        target_ = 0;
        ClearKeys();
    }
    return hooked_;
}

void KeyCapture::Finish() {
    if (!hooked_) {
        return;
    }
    completed_ = true;
    target_ = 0;
    if (pressed_.any()) {
        // The releases of those keys must be swallowed too, or a program would see a lone key-up.
        platform_.StartReleaseTimer();
    } else {
        StopHook();
    }
}

void KeyCapture::StopHook() {
    if (hooked_) {
        platform_.RemoveHook();
    }
    hooked_ = false;
    target_ = 0;
    ClearKeys();
    platform_.KillReleaseTimer();
}

bool KeyCapture::OnKey(uint32_t vk, bool down) {
    vk &= 0xFF;
    const uint32_t bit = ModifierBitOfKey(vk);
    if (down) {
        releaseSwallowed_.reset(vk);
        releaseSwallowed_.reset(NeutralModifier(vk));
        if (heldAtStart_.test(vk)) {
            return true;
        }
        if (completed_) {
            return pressed_.test(vk);
        }
        pressed_.set(vk);
        if (bit != 0) {
            pressedMods_ |= bit;
            return true;
        }
        completed_ = true;
        if (target_ != 0) {
            platform_.PostResult(target_, vk, heldAtStartMods_ | pressedMods_);
        }
        return true;
    }
    if (heldAtStart_.test(vk)) {
        heldAtStart_.reset(vk);
        heldAtStartMods_ &= ~bit;
        return false;
    }
    if (pressed_.test(vk)) {
        pressed_.reset(vk);
        pressedMods_ &= ~bit;
        releaseSwallowed_.set(vk);
        if (const uint32_t neutral = NeutralModifier(vk)) {
            releaseSwallowed_.set(neutral);
        }
        if (completed_ && pressed_.none()) {
            platform_.PostIdle();
        }
        return true;
    }
    return false;
}

void KeyCapture::OnIdle() {
    if (hooked_ && completed_ && pressed_.none()) {
        StopHook();
    }
}

void KeyCapture::OnReleaseTimer() {
    if (completed_) {
        StopHook();
    }
}

void KeyCapture::EndForShutdown() {
    if (hooked_) {
        completed_ = true;
        target_ = 0;
        StopHook();
    }
}

}  // namespace prm::hotkeys
