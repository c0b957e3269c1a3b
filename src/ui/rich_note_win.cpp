#include "ui/rich_note_win.h"

#include <windows.h>

#include "base/wide_win.h"

namespace prm::ui {

namespace {

// The layout of `runs` on `dc`, in the font selected into it.
RichNoteLayout LayoutOn(HDC dc, const std::vector<RichNoteRun>& runs, int width) {
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    const int lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
    const MeasureText measure = [dc](std::u16string_view text) {
        SIZE size{};
        ::GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(text.data()), static_cast<int>(text.size()),
                                &size);
        return static_cast<int>(size.cx);
    };
    return LayoutRichNote(runs, width, lineHeight, measure);
}

HFONT FontOrDefault(HFONT font) {
    return font ? font : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

// The height on a device context of `window` (the screen's when null).
int MeasureOn(HWND window, const std::vector<RichNoteRun>& runs, HFONT font, int width) {
    if (width <= 0) {
        return 0;
    }
    HDC dc = ::GetDC(window);
    if (!dc) {
        return 0;
    }
    HGDIOBJ previousFont = ::SelectObject(dc, FontOrDefault(font));
    const int height = LayoutOn(dc, runs, width).height;
    ::SelectObject(dc, previousFont);
    ::ReleaseDC(window, dc);
    return height;
}

RichNote* NoteOf(HWND window) {
    return dynamic_cast<RichNote*>(WindowObject(window));
}

}  // namespace

HFONT RichNote::EffectiveFont() const {
    return FontOrDefault(font);
}

LRESULT RichNote::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // WM_PAINT fills the whole client area
        case WM_PAINT:
            Paint();
            return 0;
        default:
            return WindowBase::HandleMessage(message, wParam, lParam);
    }
}

void RichNote::Paint() {
    PAINTSTRUCT paint{};
    HDC dc = ::BeginPaint(hwnd, &paint);
    if (!dc) {
        return;
    }
    RECT client{};
    ::GetClientRect(hwnd, &client);
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
    HGDIOBJ previousFont = ::SelectObject(dc, EffectiveFont());
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = ::GetTextColor(dc);
    for (const RichNotePiece& piece : LayoutOn(dc, runs, client.right - client.left).pieces) {
        ::SetTextColor(
            dc, piece.color == kSystemTextColor ? ::GetSysColor(COLOR_WINDOWTEXT) : static_cast<COLORREF>(piece.color));
        ::TextOutW(dc, piece.x, piece.y, reinterpret_cast<const wchar_t*>(piece.text.data()),
                   static_cast<int>(piece.text.size()));
    }
    ::SetTextColor(dc, oldColor);
    ::SetBkMode(dc, oldMode);
    ::SelectObject(dc, previousFont);
    ::EndPaint(hwnd, &paint);
}

HWND CreateRichNote(HWND parent, int id, const RECT* place) {
    auto* note = new RichNote();
    HWND window = CreateCustomChild(note, parent, id, 0, place);
    if (!window) {
        delete note;
    }
    return window;
}

void SetRichNoteRuns(HWND note, std::vector<RichNoteRun> runs, HFONT font) {
    RichNote* object = NoteOf(note);
    if (!object) {
        return;
    }
    object->runs = std::move(runs);
    object->font = font;
    std::u16string all;
    for (const RichNoteRun& run : object->runs) {
        all += run.text;
    }
    // Straight to the default procedure: the text is only for accessibility, the runs are what is drawn.
    ::DefWindowProcW(note, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(base::Wide(all)));
    ::InvalidateRect(note, nullptr, TRUE);
}

int MeasureRichNote(HWND note, int width) {
    const RichNote* object = NoteOf(note);
    return object ? MeasureOn(note, object->runs, object->font, width) : 0;
}

int MeasureRichNoteRuns(const std::vector<RichNoteRun>& runs, HFONT font, int width) {
    return MeasureOn(nullptr, runs, font, width);
}

}  // namespace prm::ui
