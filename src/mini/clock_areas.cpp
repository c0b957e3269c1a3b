#include "mini/clock_areas.h"

#include <algorithm>
#include <mutex>

#include "base/text_units.h"

namespace prm::mini {

namespace {

bool Empty(const ui::Rect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

bool Contains(const ui::Rect& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

ui::Rect Union(const ui::Rect& a, const ui::Rect& b) {
    if (Empty(a)) {
        return b;
    }
    if (Empty(b)) {
        return a;
    }
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

ui::Rect Intersect(const ui::Rect& a, const ui::Rect& b) {
    ui::Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
    return Empty(r) ? ui::Rect{} : r;
}

}  // namespace

std::optional<ui::Rect> ComputeClockArea(const ui::Rect& taskbar,
                                         const std::optional<ui::Rect>& clock,
                                         const std::optional<ui::Rect>& showDesktop) {
    if (!clock) {
        return std::nullopt;
    }
    const ui::Rect area = Intersect(showDesktop ? Union(*clock, *showDesktop) : *clock, taskbar);
    if (Empty(area)) {
        return std::nullopt;
    }
    return area;
}

TrayRects PickTrayRects(std::span<const FoundElement> found) {
    TrayRects rects;
    for (const FoundElement& element : found) {
        if (Empty(element.rect)) {
            continue;
        }
        if (element.className == u"SystemTray.OmniButton" && !rects.clock) {
            rects.clock = element.rect;
        } else if (element.className == u"SystemTray.ShowDesktopButton" && !rects.showDesktop) {
            rects.showDesktop = element.rect;
        }
    }
    return rects;
}

void ClockAreaTable::Publish(std::vector<ClockArea> areas) {
    if (areas.size() > kMaxClockAreas) {
        areas.resize(kMaxClockAreas);
    }
    std::unique_lock lock(lock_);
    areas_.swap(areas);
}

size_t ClockAreaTable::CopyInto(std::array<ClockArea, kMaxClockAreas>& out) const {
    std::shared_lock lock(lock_);
    std::copy(areas_.begin(), areas_.end(), out.begin());
    return areas_.size();
}

std::vector<ClockArea> ClockAreaTable::Copy() const {
    std::shared_lock lock(lock_);
    return areas_;
}

void RescanGate::Enable(uint32_t now) {
    (void)now;
    interval_.store(kBaseIntervalMs);
    lastRequest_.store(0);
    enabled_.store(true);
}

void RescanGate::Disable() {
    enabled_.store(false);
    pending_.store(false);
}

bool RescanGate::Request(uint32_t now) {
    if (pending_.load() || now - lastRequest_.load() < interval_.load()) {
        return false;
    }
    lastRequest_.store(now);
    pending_.store(true);
    return true;
}

bool RescanGate::Force(uint32_t now) {
    if (!enabled_.load()) {
        return false;
    }
    interval_.store(kBaseIntervalMs);
    pending_.store(true);
    lastRequest_.store(now);
    return true;
}

bool RescanGate::BeginScan() {
    pending_.store(false);
    return enabled_.load();
}

void RescanGate::ScanDone(bool foundAny) {
    if (foundAny) {
        interval_.store(kBaseIntervalMs);
        return;
    }
    interval_.store(std::min(kMaxIntervalMs, interval_.load() * 2));
}

int HoverIndexAt(std::span<const ClockArea> areas, int x, int y) {
    for (size_t i = 0; i < areas.size(); ++i) {
        const ui::Rect& a = areas[i].area;
        if (Contains({a.left - 2, a.top - 2, a.right + 2, a.bottom + 2}, x, y)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int ClockIndexAt(std::span<const ClockArea> areas, int x, int y, ClockLookupPort& port) {
    if (areas.empty()) {
        port.RequestRescan();
        return -1;
    }
    for (size_t i = 0; i < areas.size(); ++i) {
        const ClockArea& entry = areas[i];
        const TaskbarNow now = port.Taskbar(entry.taskbar);
        if (!now.exists || !now.rectRead || now.rect.Width() != entry.taskbarRect.Width() ||
            now.rect.Height() != entry.taskbarRect.Height()) {
            port.RequestRescan();
            continue;
        }
        const int dx = now.rect.left - entry.taskbarRect.left;
        const int dy = now.rect.top - entry.taskbarRect.top;
        const ui::Rect moved{entry.area.left + dx, entry.area.top + dy, entry.area.right + dx, entry.area.bottom + dy};
        if (!Contains(moved, x, y) || !now.visible) {
            continue;
        }
        return port.TopLevelAt(x, y) == entry.taskbar ? static_cast<int>(i) : -1;
    }
    return -1;
}

bool IsTooltipClass(std::u16string_view className) {
    return base::AsciiLower(className) == u"tooltips_class32";
}

uintptr_t TopLevelAt(ZOrderPort& port, int x, int y) {
    uintptr_t window = port.First();
    for (int walked = 0; window != 0 && walked < kMaxZOrderWalk; ++walked, window = port.Next(window)) {
        const WindowFacts facts = port.Facts(window);
        if (!facts.visible || facts.transparent || !Contains(facts.rect, x, y) || port.FadedOut(window) ||
            port.IsTooltip(window) || port.Cloaked(window)) {
            continue;
        }
        return window;
    }
    return 0;
}

int AccumulateWheel(WheelState& state, int delta, uint32_t now) {
    const bool paused = !state.seen || now - state.lastTick > kWheelPauseMs;
    const bool reversed = (state.remainder > 0 && delta < 0) || (state.remainder < 0 && delta > 0);
    if (paused || reversed) {
        state.remainder = 0;
    }
    state.lastTick = now;
    state.seen = true;
    const int total = delta + state.remainder;
    state.remainder = total % kWheelNotch;
    return total / kWheelNotch;
}

}  // namespace prm::mini
