// The yardsticks of bench-open: a stand-in program that opens, on the same request the palette answers, either a
// minimal window or a window with the palette's controls built plainly.
#include "opener_win.h"

#include <windows.h>

#include <cwchar>

#include "probe_output_win.h"

namespace {

// The palette's controls at 96 DPI (its layout with margin 8 and the 4 tab rows), by id.
constexpr int kMargin = 8;
constexpr int kTabs = 8;
constexpr int kFirstTab = 210;
constexpr int kColumns = 8;
constexpr wchar_t kSymbols[] = L"★☆●○■□◆◇▲△▼▽▶▷◀◁→←↑↓↗↙↖↘↔↕∴∞×※◎≡·‥…、。＇ː∴│├└─↱↳↰↲↴↩↪⤴⤵";

HFONT g_textFont = nullptr;
HFONT g_symbolFont = nullptr;
HFONT g_largeSymbolFont = nullptr;

HFONT SymbolFont(int points) {
    LOGFONTW font{};
    font.lfHeight = -::MulDiv(points, 96, 72);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    wcscpy_s(font.lfFaceName, L"Malgun Gothic");
    return ::CreateFontIndirectW(&font);
}

void MakeFonts() {
    if (g_textFont) {
        return;
    }
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    g_textFont = ::CreateFontIndirectW(&metrics.lfMessageFont);
    g_symbolFont = SymbolFont(12);
    g_largeSymbolFont = SymbolFont(14);
}

// The item grid as one child that paints its cells straight into the window's DC.
LRESULT CALLBACK GridProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) {
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(window, &paint);
    RECT client{};
    ::GetClientRect(window, &client);
    const int cell = client.right / kColumns;
    const int count = static_cast<int>(wcslen(kSymbols)) + kColumns;
    HGDIOBJ oldFont = ::SelectObject(dc, g_largeSymbolFont);
    HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(225, 225, 225));
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    ::SetBkMode(dc, TRANSPARENT);
    for (int i = 0; i < count && cell > 0; ++i) {
        RECT box{(i % kColumns) * cell, (i / kColumns) * cell, 0, 0};
        box.right = box.left + cell;
        box.bottom = box.top + cell;
        ::FillRect(dc, &box, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        ::MoveToEx(dc, box.left, box.bottom - 1, nullptr);
        ::LineTo(dc, box.right, box.bottom - 1);
        ::MoveToEx(dc, box.right - 1, box.top, nullptr);
        ::LineTo(dc, box.right - 1, box.bottom);
        if (i < static_cast<int>(wcslen(kSymbols))) {
            ::DrawTextW(dc, &kSymbols[i], 1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
    }
    ::SelectObject(dc, oldPen);
    ::SelectObject(dc, oldFont);
    ::DeleteObject(pen);
    ::EndPaint(window, &paint);
    return 0;
}

HWND Child(HWND parent,
           const wchar_t* className,
           const wchar_t* text,
           DWORD style,
           int id,
           int x,
           int y,
           int width,
           int height,
           DWORD exStyle = 0) {
    return ::CreateWindowExW(exStyle | WS_EX_NOPARENTNOTIFY, className, text, WS_CHILD | WS_VISIBLE | style, x, y,
                             width, height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr,
                             nullptr);
}

// The palette's 16 children with their classes, styles, sizes and fonts, made once and never moved.
void CreatePlainControls(HWND window) {
    MakeFonts();
    RECT client{};
    ::GetClientRect(window, &client);
    const int width = client.right;
    const int inner = width - 2 * kMargin;
    const int tabWidth = (inner - 4) / 2;
    const int y0 = kMargin + 36 + 6 + 4 * (4 + 28);
    const int y1 = y0 + 4 + 60 + 24;
    const auto text = [](HWND control, HFONT font) {
        ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    };
    Child(window, L"BUTTON", L"항상 위로", BS_OWNERDRAW | WS_TABSTOP, 200, width - 104 - kMargin, kMargin, 104, 28);
    const wchar_t* names[kTabs] = {L"기호", L"기호 2", L"수학", L"괄호", L"순서", L"개인", L"", L""};
    for (int i = 0; i < kTabs; ++i) {
        Child(window, L"BUTTON", names[i], BS_OWNERDRAW | WS_TABSTOP, kFirstTab + i, kMargin + (i % 2) * (tabWidth + 4),
              kMargin + 36 + (i / 2) * (28 + 4), tabWidth, 28);
    }
    text(Child(window, L"EDIT", L"", ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL | WS_VSCROLL | WS_TABSTOP, 230,
               kMargin, y0, inner - 64 - 6, 60, WS_EX_CLIENTEDGE),
         g_symbolFont);
    text(Child(window, L"BUTTON", L"복사", BS_DEFPUSHBUTTON | WS_TABSTOP, 231, width - 64 - kMargin, y0, 64, 30),
         g_textFont);
    text(Child(window, L"BUTTON", L"비우기", BS_PUSHBUTTON | WS_TABSTOP, 232, width - 64 - kMargin, y0 + 32, 64, 28),
         g_textFont);
    text(Child(window, L"STATIC", L"좌클릭: 복사 · 휠 클릭: 조합에 넣기 · 우클릭: 편집", SS_NOPREFIX | SS_ENDELLIPSIS,
               233, kMargin, y0 + 4 + 60, inner, 20),
         g_textFont);
    text(Child(window, L"STATIC", L"기호", SS_NOPREFIX, 234, kMargin, y1, inner, 22), g_textFont);
    const int gridHeight = client.bottom - y1 - 24 - kMargin;
    HWND grid = Child(window, L"PrmProbe.Grid", L"", WS_VSCROLL, 240, kMargin, y1 + 24, inner,
                      gridHeight > 40 ? gridHeight : 40);
    // The default category fits, and the palette then hides the grid's scroll bar the same way.
    SCROLLINFO scroll{sizeof scroll, SIF_RANGE | SIF_PAGE, 0, 0, 2, 0, 0};
    ::SetScrollInfo(grid, SB_VERT, &scroll, FALSE);
}

void DrawPlainTab(const DRAWITEMSTRUCT& item) {
    const bool current = item.CtlID == kFirstTab;
    HBRUSH fill = ::CreateSolidBrush(current ? RGB(0, 103, 192) : RGB(243, 243, 243));
    ::FillRect(item.hDC, &item.rcItem, fill);
    ::DeleteObject(fill);
    wchar_t label[64] = {};
    ::GetWindowTextW(item.hwndItem, label, 64);
    HGDIOBJ oldFont = ::SelectObject(item.hDC, g_textFont);
    ::SetBkMode(item.hDC, TRANSPARENT);
    ::SetTextColor(item.hDC, current ? RGB(255, 255, 255) : RGB(20, 20, 20));
    RECT area = item.rcItem;
    ::DrawTextW(item.hDC, label, -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(item.hDC, oldFont);
}

LRESULT CALLBACK OpenedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool plain = ::GetWindowLongPtrW(window, GWLP_USERDATA) != 0;
    switch (message) {
        case WM_NCCREATE:
            ::SetWindowLongPtrW(window, GWLP_USERDATA,
                                reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams != nullptr);
            break;
        case WM_CREATE:
            if (reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams) {
                CreatePlainControls(window);
            } else {
                Child(window, L"STATIC", L"최소 창", 0, 1, 8, 8, 200, 24);
            }
            return 0;
        case WM_DRAWITEM:
            if (plain) {
                DrawPlainTab(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
                return TRUE;
            }
            break;
        default:
            break;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

// WM_APP + 2 opens the minimal window (wParam 0) or the plain palette (wParam 1), as the palette opens on the open
// command: created, shown and brought to the foreground.
LRESULT CALLBACK OpenerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_APP + 2) {
        const bool plain = wParam == 1;
        const DWORD style =
            plain ? WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_CLIPCHILDREN : WS_OVERLAPPEDWINDOW;
        HWND opened = ::CreateWindowExW(0, L"PrmProbe.Opened", plain ? L"plain" : L"minimal", style, 100, 100, 320, 620,
                                        nullptr, nullptr, nullptr, plain ? window : nullptr);
        ::ShowWindow(opened, SW_SHOW);
        ::SetForegroundWindow(opened);
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

bool UseCommonControls6() {
    // The earlier yardstick, for comparison: the system's own controls.
    if (::GetEnvironmentVariableW(L"PRM_BENCH_SYSTEM_CONTROLS", nullptr, 0) > 0) {
        return false;
    }
    wchar_t path[MAX_PATH] = {};
    if (!::GetModuleFileNameW(nullptr, path, MAX_PATH)) {
        return false;
    }
    ACTCTXW context{};
    context.cbSize = sizeof context;
    context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    context.lpSource = path;
    context.lpResourceName = MAKEINTRESOURCEW(2);
    HANDLE handle = ::CreateActCtxW(&context);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    // Active for the rest of the process: controls take their class from the context active when they are made.
    ULONG_PTR cookie = 0;
    return ::ActivateActCtx(handle, &cookie) != FALSE;
}

int MinimalOpener(wchar_t** argv) {
    const bool controls6 = UseCommonControls6();
    const DWORD timeout = wcstoul(argv[2], nullptr, 10);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = OpenedProc;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"PrmProbe.Opened";
    ::RegisterClassExW(&windowClass);
    windowClass.lpfnWndProc = GridProc;
    windowClass.hbrBackground = nullptr;
    windowClass.lpszClassName = L"PrmProbe.Grid";
    ::RegisterClassExW(&windowClass);
    windowClass.lpfnWndProc = OpenerProc;
    windowClass.lpszClassName = L"PrmProbe.Opener";
    ::RegisterClassExW(&windowClass);
    HWND opener = ::CreateWindowExW(WS_EX_TOOLWINDOW, L"PrmProbe.Opener", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                    nullptr, nullptr);
    ::SetTimer(opener, 1, timeout, nullptr);
    WriteUtf8(controls6 ? L"ready (common controls 6)\n" : L"ready (the system's controls)\n");
    MSG message{};
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER && message.hwnd == opener) {
            break;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return 0;
}
