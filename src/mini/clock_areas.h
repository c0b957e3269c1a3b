#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <shared_mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/rect_math.h"

namespace prm::mini {

inline constexpr size_t kMaxClockAreas = 8;

// One taskbar's date-and-time area (with the show-desktop strip at its end), screen coordinates at scan time.
struct ClockArea {
    uintptr_t taskbar = 0;
    ui::Rect taskbarRect;
    ui::Rect area;
};

// The clock rectangle united with the show-desktop strip, clipped to the taskbar; none when that is empty.
[[nodiscard]] std::optional<ui::Rect> ComputeClockArea(const ui::Rect& taskbar,
                                                       const std::optional<ui::Rect>& clock,
                                                       const std::optional<ui::Rect>& showDesktop);

// The tray buttons UI Automation found under a taskbar (its class name and bounding rectangle), when the taskbar
// has no clock window: the first clock button and the first show-desktop button with a non-empty rectangle.
struct FoundElement {
    std::u16string className;
    ui::Rect rect;
};
struct TrayRects {
    std::optional<ui::Rect> clock;
    std::optional<ui::Rect> showDesktop;
};
[[nodiscard]] TrayRects PickTrayRects(std::span<const FoundElement> found);

// The published areas: the hook thread copies them out under the shared lock, the UI thread replaces them under the
// exclusive one. Nothing is held while a caller works on its copy.
class ClockAreaTable {
public:
    void Publish(std::vector<ClockArea> areas);
    void Clear() { Publish({}); }
    [[nodiscard]] std::vector<ClockArea> Copy() const;
    // For the hook: no allocation on every mouse event. Returns the number of areas copied.
    size_t CopyInto(std::array<ClockArea, kMaxClockAreas>& out) const;

private:
    mutable std::shared_mutex lock_;
    std::vector<ClockArea> areas_;
};

// The throttle and back-off of rescans, shared by the hook thread (requests) and the UI thread (scans).
class RescanGate {
public:
    static constexpr uint32_t kBaseIntervalMs = 1000;
    static constexpr uint32_t kMaxIntervalMs = 300000;

    void Enable(uint32_t now);
    void Disable();
    [[nodiscard]] bool Enabled() const { return enabled_.load(); }
    // True when the caller should post the rescan message: not already pending and the interval has passed.
    [[nodiscard]] bool Request(uint32_t now);
    // Display, DPI, settings and taskbar changes: back to the base interval and post unless the feature is off.
    [[nodiscard]] bool Force(uint32_t now);
    // Start of a scan: clears the pending flag; false when the feature is off and nothing should be scanned.
    [[nodiscard]] bool BeginScan();
    void ScanDone(bool foundAny);
    [[nodiscard]] uint32_t Interval() const { return interval_.load(); }

private:
    std::atomic<bool> enabled_{false};
    std::atomic<bool> pending_{false};
    std::atomic<uint32_t> lastRequest_{0};
    std::atomic<uint32_t> interval_{kBaseIntervalMs};
};

// What a wheel lookup asks of the system about windows, from the hook thread: only attribute reads.
struct TaskbarNow {
    bool exists = false;
    bool rectRead = false;
    bool visible = false;
    ui::Rect rect;
};
class ClockLookupPort {
public:
    virtual ~ClockLookupPort() = default;
    [[nodiscard]] virtual TaskbarNow Taskbar(uintptr_t window) = 0;
    [[nodiscard]] virtual uintptr_t TopLevelAt(int x, int y) = 0;
    virtual void RequestRescan() = 0;
};

// The index of the area under a pointer move (each area enlarged by 2 pixels), or -1.
[[nodiscard]] int HoverIndexAt(std::span<const ClockArea> areas, int x, int y);

// The index of the clock under a wheel event, or -1. A taskbar that moved keeps its clock (the area moves with it);
// one that is gone or resized asks for a rescan; a window covering the clock takes the wheel.
[[nodiscard]] int ClockIndexAt(std::span<const ClockArea> areas, int x, int y, ClockLookupPort& port);

// The top-level window at a point from the z-order, skipping what does not take the pointer: hidden, transparent,
// fully faded, tooltips, cloaked.
struct WindowFacts {
    bool visible = false;
    bool transparent = false;  // WS_EX_TRANSPARENT
    ui::Rect rect;
};
class ZOrderPort {
public:
    virtual ~ZOrderPort() = default;
    [[nodiscard]] virtual uintptr_t First() = 0;
    [[nodiscard]] virtual uintptr_t Next(uintptr_t window) = 0;
    [[nodiscard]] virtual WindowFacts Facts(uintptr_t window) = 0;
    // Asked only of a window that contains the point, so the walk stays cheap.
    [[nodiscard]] virtual bool FadedOut(uintptr_t window) = 0;  // layered with constant alpha 0
    [[nodiscard]] virtual bool IsTooltip(uintptr_t window) = 0;
    [[nodiscard]] virtual bool Cloaked(uintptr_t window) = 0;
};
inline constexpr int kMaxZOrderWalk = 4096;
[[nodiscard]] uintptr_t TopLevelAt(ZOrderPort& port, int x, int y);
[[nodiscard]] bool IsTooltipClass(std::u16string_view className);

// Wheel units carried between events, so slow or high-resolution wheels add up to whole notches.
struct WheelState {
    int remainder = 0;
    uint32_t lastTick = 0;
    bool seen = false;
};
inline constexpr int kWheelNotch = 120;
inline constexpr uint32_t kWheelPauseMs = 600;
// Adds a wheel delta over the clock; returns the whole notches to step (signed).
[[nodiscard]] int AccumulateWheel(WheelState& state, int delta, uint32_t now);

}  // namespace prm::mini
