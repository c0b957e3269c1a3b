// Every default palette item draws with the palette's own fonts as a real glyph: not the missing-glyph box (or the
// blank some fonts draw instead), with the system's font links taken into account exactly as the cells draw.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/handle_win.h"
#include "base/text_units.h"
#include "palette/palette_defaults.h"
#include "ui/font_set_win.h"

namespace prm::palette {
namespace {

// A code point no font maps (a noncharacter): whatever it draws is what a missing glyph looks like.
constexpr wchar_t kUnmapped[] = L"\xFDD0";

// Draws single characters into a white off-screen bitmap the way the item view draws a cell's text.
class GlyphCanvas {
public:
    GlyphCanvas(HFONT font, int size) : size_(size) {
        dc_ = ::CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = size;
        info.bmiHeader.biHeight = -size;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        bitmap_.Reset(::CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0));
        ::SelectObject(dc_, bitmap_.Get());
        ::SelectObject(dc_, font);
        ::SetBkMode(dc_, TRANSPARENT);
        ::SetTextColor(dc_, RGB(20, 20, 20));
    }
    ~GlyphCanvas() { ::DeleteDC(dc_); }
    GlyphCanvas(const GlyphCanvas&) = delete;
    GlyphCanvas& operator=(const GlyphCanvas&) = delete;

    [[nodiscard]] bool Ready() const { return dc_ && bits_; }

    std::vector<DWORD> Draw(const std::wstring& text) {
        RECT all{0, 0, size_, size_};
        ::FillRect(dc_, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        ::DrawTextW(dc_, text.c_str(), static_cast<int>(text.size()), &all,
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        ::GdiFlush();
        return {bits_, bits_ + static_cast<size_t>(size_) * size_};
    }

    // Columns between the leftmost and the rightmost pixel of visible ink (a thin stroke drawn grey counts).
    int InkWidth(const std::wstring& text) {
        const std::vector<DWORD> pixels = Draw(text);
        int left = size_;
        int right = -1;
        for (int y = 0; y < size_; ++y) {
            for (int x = 0; x < size_; ++x) {
                const DWORD pixel = pixels[static_cast<size_t>(y) * size_ + x];
                const int darkest = std::min({pixel & 0xFF, (pixel >> 8) & 0xFF, (pixel >> 16) & 0xFF});
                if (darkest < 200) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        return right < left ? 0 : right - left + 1;
    }

private:
    int size_;
    HDC dc_ = nullptr;
    base::UniqueGdiObject bitmap_;
    DWORD* bits_ = nullptr;
};

struct SymbolFont {
    const char* name;
    UINT dpi;
    ui::FontRole role;
};

constexpr SymbolFont kSymbolFonts[] = {
    {"large symbol font (grid) at 96 DPI", 96, ui::FontRole::kLargeSymbol},
    {"symbol font (list, composition) at 96 DPI", 96, ui::FontRole::kSymbol},
    {"large symbol font (grid) at 144 DPI", 144, ui::FontRole::kLargeSymbol},
    {"symbol font (list, composition) at 144 DPI", 144, ui::FontRole::kSymbol},
};

// Runs `check` with a canvas for each of the palette's symbol fonts, made as the palette makes them.
template <typename Check>
void ForEachSymbolFont(Check check) {
    for (const SymbolFont& font : kSymbolFonts) {
        SCOPED_TRACE(font.name);
        ui::FontSet fonts;
        ASSERT_TRUE(fonts.Build(font.dpi));
        GlyphCanvas canvas(fonts.Get(font.role), ::MulDiv(48, static_cast<int>(font.dpi), 96));
        ASSERT_TRUE(canvas.Ready());
        check(canvas);
    }
}

TEST(PaletteGlyphs, EveryDefaultItemDrawsRealGlyphsInThePaletteFonts) {
    const PaletteData palette = MakeDefaultPalette();
    ForEachSymbolFont([&palette](GlyphCanvas& canvas) {
        const std::vector<DWORD> missing = canvas.Draw(kUnmapped);
        int checked = 0;
        for (const PaletteCategory& category : palette.categories) {
            for (const PaletteItem& item : category.items) {
                const std::u16string_view text = item.text;
                for (size_t at = 0; item.present && at < text.size();) {
                    const base::CodePointAt character = base::DecodeCodePoint(text, at);
                    const std::wstring shown(text.begin() + at, text.begin() + at + character.units);
                    at += character.units;
                    if (base::IsWhiteSpace(shown[0])) {
                        continue;
                    }
                    ++checked;
                    EXPECT_TRUE(canvas.Draw(shown) != missing)
                        << "category " << std::string(category.id.begin(), category.id.end()) << ": U+" << std::hex
                        << std::uppercase << static_cast<unsigned>(character.codePoint) << " has no glyph";
                }
            }
        }
        EXPECT_GT(checked, 150);
    });
}

// A font whose hinting collapses a thin horizontal stroke shows → and ← as their heads alone ("›" "‹"), while
// ↔ of the same font still draws whole: each single arrow must reach at least half as wide as the double one.
TEST(PaletteGlyphs, HorizontalArrowsDrawWithTheirShafts) {
    ForEachSymbolFont([](GlyphCanvas& canvas) {
        const int both = canvas.InkWidth(L"↔");
        ASSERT_GT(both, 0);
        EXPECT_GE(canvas.InkWidth(L"→") * 2, both) << "→ " << canvas.InkWidth(L"→") << " px, ↔ " << both << " px";
        EXPECT_GE(canvas.InkWidth(L"←") * 2, both) << "← " << canvas.InkWidth(L"←") << " px, ↔ " << both << " px";
    });
}

}  // namespace
}  // namespace prm::palette
