#include "ui/font_set_win.h"

#include <windows.h>

#include <cwchar>

namespace prm::ui {

namespace {

LOGFONTW MessageFontFor(UINT dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (::SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) {
        return metrics.lfMessageFont;
    }
    // Older systems: the metrics of the system DPI, scaled.
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        HDC screen = ::GetDC(nullptr);
        const int systemDpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
        if (screen) {
            ::ReleaseDC(nullptr, screen);
        }
        metrics.lfMessageFont.lfHeight =
            ::MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi), systemDpi > 0 ? systemDpi : 96);
        return metrics.lfMessageFont;
    }
    LOGFONTW font{};
    font.lfHeight = -::MulDiv(9, static_cast<int>(dpi), 72);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    wcscpy_s(font.lfFaceName, L"Malgun Gothic");
    return font;
}

LOGFONTW SymbolFont(UINT dpi, int points) {
    LOGFONTW font{};
    font.lfHeight = -::MulDiv(points, static_cast<int>(dpi), 72);
    font.lfWeight = 400;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    wcscpy_s(font.lfFaceName, L"Malgun Gothic");
    return font;
}

}  // namespace

bool FontSet::Build(UINT dpi) {
    for (base::UniqueGdiObject& font : fonts_) {
        font.Reset();
    }
    dpi_ = dpi;
    const LOGFONTW text = MessageFontFor(dpi);
    LOGFONTW small = text;
    small.lfHeight = ::MulDiv(text.lfHeight, 9, 10);
    LOGFONTW bold = text;
    bold.lfWeight = 700;
    const std::array<LOGFONTW, 5> specs = {text, small, bold, SymbolFont(dpi, 12), SymbolFont(dpi, 14)};
    bool all = true;
    for (size_t i = 0; i < specs.size(); ++i) {
        fonts_[i].Reset(::CreateFontIndirectW(&specs[i]));
        all = all && fonts_[i].Valid();
    }
    return all;
}

HFONT FontSet::Get(FontRole role) const {
    const base::UniqueGdiObject& font = fonts_[static_cast<size_t>(role)];
    return font ? static_cast<HFONT>(font.Get()) : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

}  // namespace prm::ui
