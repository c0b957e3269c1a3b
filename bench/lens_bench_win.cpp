// The magnifier's cost per lens update under Wine or Windows: one update at 144 DPI (sample, draw, mask,
// UpdateLayeredWindow) next to the least any lens can cost, a BitBlt of the same 15 × 15 area plus an
// UpdateLayeredWindow of a prepared bitmap of the lens size. Paired runs, medians printed; no assertion.
// Usage: scripts/wine-session build/windows wine build/windows/bench/prm_lens_bench.exe [RUNS]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "color/dib_surface_win.h"
#include "color/lens_render.h"
#include "color/picker_win.h"
#include "ui/window_base_win.h"

namespace {

class BenchSystem : public prm::color::PickerSystem {
public:
    explicit BenchSystem(bool live) : live_(live) {}
    bool ExcludeFromCapture(HWND) override { return live_; }
    std::vector<RECT> MonitorRects() override {
        return {{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)}};
    }
    UINT DpiAt(POINT) override { return 144; }

private:
    bool live_;
};

double Now() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return now.QuadPart * 1000.0 / frequency.QuadPart;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void Pump() {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::DispatchMessageW(&message);
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const int runs = argc > 1 ? std::max(10, _wtoi(argv[1])) : 300;
    if (!prm::ui::RegisterWindowClasses()) {
        std::printf("window classes not registered\n");
        return 1;
    }
    const prm::color::LensGeometry geometry = prm::color::LensGeometryForDpi(144);

    // The yardstick: a layered window fed a prepared bitmap after a BitBlt of the sample area.
    prm::color::DibSurface sample;
    prm::color::DibSurface prepared;
    if (!sample.Create(prm::color::kSampleSide, prm::color::kSampleSide) ||
        !prepared.Create(geometry.size, geometry.size)) {
        std::printf("bitmaps not made\n");
        return 1;
    }
    std::fill(prepared.Bits(), prepared.Bits() + geometry.size * geometry.size, 0xFF808080u);
    HWND plain =
        ::CreateWindowExW(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, prm::ui::kWindowClass,
                          L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ::ShowWindow(plain, SW_SHOWNOACTIVATE);

    for (bool live : {false, true}) {
        BenchSystem system(live);
        prm::color::SetPickerSystemForTest(&system);
        auto* picker = new prm::color::Picker();
        if (!prm::color::StartPicker(picker, false)) {
            delete picker;
            std::printf("picker did not start\n");
            return 1;
        }
        std::vector<double> lens, yardstick;
        for (int i = 0; i < runs; ++i) {
            const POINT at{200 + i % 50, 200 + i % 37};
            double start = Now();
            picker->Update(at);
            lens.push_back(Now() - start);

            start = Now();
            HDC screen = ::GetDC(nullptr);
            ::BitBlt(sample.Dc(), 0, 0, prm::color::kSampleSide, prm::color::kSampleSide, screen, at.x - 7, at.y - 7,
                     SRCCOPY | CAPTUREBLT);
            ::ReleaseDC(nullptr, screen);
            ::GdiFlush();
            POINT destination{at.x + 300, at.y};
            SIZE size{geometry.size, geometry.size};
            POINT origin{0, 0};
            BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
            ::UpdateLayeredWindow(plain, nullptr, &destination, &size, prepared.Dc(), &origin, 0, &blend, ULW_ALPHA);
            yardstick.push_back(Now() - start);
            Pump();
        }
        const double a = Median(lens);
        const double b = Median(yardstick);
        std::printf(
            "%s path, 144 DPI, %d paired runs: lens update median %.3f ms, BitBlt + UpdateLayeredWindow "
            "median %.3f ms, ratio %.2f\n",
            live ? "live" : "snapshot", runs, a, b, b > 0 ? a / b : 0.0);
        picker->EndPick(false);
        Pump();
        prm::color::SetPickerSystemForTest(nullptr);
    }
    ::DestroyWindow(plain);
    return 0;
}
