#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "base/handle_win.h"
#include "color/color_value.h"
#include "color/dib_surface_win.h"
#include "color/lens_render.h"
#include "ui/window_base_win.h"

namespace prm::color {

inline constexpr wchar_t kMagnifierClass[] = L"Paromin.Magnifier";

// What the picker asks of the system where Wine answers differently from Windows: capture exclusion (always refused
// under Wine) and the monitor layout (one monitor there). Tests replace it to reach the live path and gaps between
// monitors.
class PickerSystem {
public:
    virtual ~PickerSystem() = default;
    // SetWindowDisplayAffinity(WDA_EXCLUDEFROMCAPTURE).
    [[nodiscard]] virtual bool ExcludeFromCapture(HWND window) = 0;
    // The monitors' rectangles; a sample outside all of them is off-screen.
    [[nodiscard]] virtual std::vector<RECT> MonitorRects() = 0;
    // The effective DPI of the monitor nearest to the point.
    [[nodiscard]] virtual UINT DpiAt(POINT point) = 0;
};

// Null puts the real system back.
void SetPickerSystemForTest(PickerSystem* system);

// The overlay over the whole virtual screen that takes the input of a pick, with the lens window beside it.
class Picker : public ui::WindowBase {
public:
    ~Picker() override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnNcDestroy() override;

    // Samples at the cursor and redraws the lens there; nothing once ended.
    void Update();
    void Update(POINT at);
    // Ends the pick once: posts the result to the main window and destroys both windows.
    void EndPick(bool picked);

    bool liveCapture = false;
    bool fromWorkspace = false;
    bool ended = false;
    bool leftDown = false;
    bool rightDown = false;
    HWND lens = nullptr;
    DibSurface sample;
    DibSurface snapshot;
    RECT virtualScreen{};
    OffScreenBlock offScreen{};
    SampleBlock samples{};
    DibSurface lensBitmap;
    LensMask lensMask;
    base::UniqueGdiObject labelFont;
    int labelFontDpi = 0;
    ColorValue currentColor = 0;
    std::u16string currentCode;
    std::vector<RECT> monitors;
    POINT lensAt{};  // where the lens was last shown (its top-left corner)

private:
    friend bool StartPicker(Picker* picker, bool fromWorkspace);
    void Sample(POINT at);
    void DrawLens(POINT at);
    void ReleaseResources();
};

// Starts the picker; false (the object is the caller's to delete, nothing was posted) when a bitmap or window could
// not be made.
[[nodiscard]] bool StartPicker(Picker* picker, bool fromWorkspace);

// The colour-pick command: nothing while a pick runs; the workspace's re-pick while it is visible and copy-only is
// off; otherwise a new pick.
void PickColorCommand();
[[nodiscard]] bool PickerRunning();
[[nodiscard]] Picker* RunningPicker();
// Ends a running pick as cancelled (its result is still posted).
void CancelPicker();

}  // namespace prm::color
