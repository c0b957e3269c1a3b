// prm_search_probe: the selection search's end-to-end helper. It fills and dumps the clipboard (text, a registered
// format, a DIB, a private GDI object), shows target windows under any class that answer Ctrl+C late, never or
// while busy, writes the clipboard from another program, and measures the search against a plain copy. Output is
// UTF-8 on stdout, one line per event.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "probe_common_win.h"
#include "probe_output_win.h"

namespace {

constexpr wchar_t kOriginalText[] = L"원래 클립보드 내용";
constexpr wchar_t kCopiedText[] = L"복사한 문구";
constexpr wchar_t kTestFormat[] = L"Paromin.Search.Test";

bool OpenClipboardPatiently(HWND owner) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (::OpenClipboard(owner)) {
            return true;
        }
        ::Sleep(20);
    }
    return false;
}

HGLOBAL BlockOf(const void* bytes, size_t size) {
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, size);
    if (block) {
        std::memcpy(::GlobalLock(block), bytes, size);
        ::GlobalUnlock(block);
    }
    return block;
}

HGLOBAL TextBlock(const std::wstring& text) {
    return BlockOf(text.c_str(), (text.size() + 1) * sizeof(wchar_t));
}

// A bottom-up 24-bit DIB of about `bytes` bytes with a pattern that shows any lost or moved byte.
std::vector<uint8_t> DibBytes(size_t bytes) {
    const LONG width = 256;
    const LONG stride = width * 3;
    const LONG height = static_cast<LONG>(std::max<size_t>(1, bytes / stride));
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(stride * height);
    std::vector<uint8_t> dib(sizeof header + header.biSizeImage);
    std::memcpy(dib.data(), &header, sizeof header);
    for (size_t i = sizeof header; i < dib.size(); ++i) {
        dib[i] = static_cast<uint8_t>((i * 7 + i / 255) & 0xFF);
    }
    return dib;
}

// clip-fill DIBBYTES: Unicode text, the registered test format and a DIB; prints "seq N".
int ClipFill(size_t dibBytes) {
    if (!OpenClipboardPatiently(nullptr)) {
        return 1;
    }
    ::EmptyClipboard();
    ::SetClipboardData(CF_UNICODETEXT, TextBlock(kOriginalText));
    std::vector<uint8_t> custom(777);
    for (size_t i = 0; i < custom.size(); ++i) {
        custom[i] = static_cast<uint8_t>(i * 31);
    }
    ::SetClipboardData(::RegisterClipboardFormatW(kTestFormat), BlockOf(custom.data(), custom.size()));
    const std::vector<uint8_t> dib = DibBytes(dibBytes);
    ::SetClipboardData(CF_DIB, BlockOf(dib.data(), dib.size()));
    ::CloseClipboard();
    PrintUtf8(L"seq %lu\n", ::GetClipboardSequenceNumber());
    return 0;
}

// clip-gdi: Unicode text and a bitmap under a private GDI object format.
int ClipGdi() {
    if (!OpenClipboardPatiently(nullptr)) {
        return 1;
    }
    ::EmptyClipboard();
    ::SetClipboardData(CF_UNICODETEXT, TextBlock(kOriginalText));
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 8, 8);
    ::ReleaseDC(nullptr, screen);
    // Wine drops private GDI formats (0x300-0x3FF); a display bitmap is as handle-based and it keeps it.
    if (!::SetClipboardData(CF_GDIOBJFIRST + 1, bitmap)) {
        ::SetClipboardData(CF_DSPBITMAP, bitmap);
    }
    ::CloseClipboard();
    PrintUtf8(L"seq %lu\n", ::GetClipboardSequenceNumber());
    return 0;
}

bool HandleFormat(UINT format) {
    return format == CF_BITMAP || format == CF_METAFILEPICT || format == CF_PALETTE || format == CF_ENHMETAFILE ||
           format == CF_OWNERDISPLAY || format == CF_DSPBITMAP || format == CF_DSPMETAFILEPICT ||
           format == CF_DSPENHMETAFILE || (format >= CF_GDIOBJFIRST && format <= CF_GDIOBJLAST);
}

// clip-dump: "seq N", then per format "fmt NAME size S fnv H" (handle-based formats: "fmt NAME handle").
int ClipDump() {
    const DWORD sequence = ::GetClipboardSequenceNumber();
    if (!OpenClipboardPatiently(nullptr)) {
        return 1;
    }
    PrintUtf8(L"seq %lu\n", sequence);
    const UINT testFormat = ::RegisterClipboardFormatW(kTestFormat);
    for (UINT format = ::EnumClipboardFormats(0); format != 0; format = ::EnumClipboardFormats(format)) {
        std::wstring name = format == CF_UNICODETEXT ? L"unicode"
                            : format == CF_DIB       ? L"dib"
                            : format == testFormat   ? L"registered"
                                                     : std::to_wstring(format);
        if (HandleFormat(format)) {
            PrintUtf8(L"fmt %ls handle\n", name.c_str());
            continue;
        }
        HANDLE data = ::GetClipboardData(format);
        const SIZE_T size = data ? ::GlobalSize(data) : 0;
        const auto* bytes = data ? static_cast<const uint8_t*>(::GlobalLock(data)) : nullptr;
        uint64_t hash = 1469598103934665603ull;
        for (SIZE_T i = 0; bytes && i < size; ++i) {
            hash = (hash ^ bytes[i]) * 1099511628211ull;
        }
        if (bytes) {
            ::GlobalUnlock(data);
        }
        PrintUtf8(L"fmt %ls size %llu fnv %016llx\n", name.c_str(), static_cast<unsigned long long>(size),
                  static_cast<unsigned long long>(hash));
    }
    ::CloseClipboard();
    return 0;
}

// clip-text: the Unicode text on the clipboard.
int ClipText() {
    if (!OpenClipboardPatiently(nullptr)) {
        return 1;
    }
    HANDLE data = ::GetClipboardData(CF_UNICODETEXT);
    const auto* text = data ? static_cast<const wchar_t*>(::GlobalLock(data)) : nullptr;
    if (text) {
        WriteUtf8(std::wstring(text) + L"\n");
        ::GlobalUnlock(data);
    }
    ::CloseClipboard();
    return text ? 0 : 1;
}

// A target window: answers Ctrl+C after `copyDelay` ms (never when 0), or goes busy in its window procedure.
DWORD g_copyDelay = 0;
DWORD g_busyFor = 0;
DWORD g_keyAfter = 0;
constexpr UINT_PTR kCopyTimer = 1;
constexpr UINT_PTR kBusyTimer = 2;
constexpr UINT_PTR kKeyTimer = 3;

void CopyFrom(HWND window) {
    if (!OpenClipboardPatiently(window)) {
        PrintUtf8(L"copy failed\n");
        return;
    }
    ::EmptyClipboard();
    ::SetClipboardData(CF_UNICODETEXT, TextBlock(kCopiedText));
    ::CloseClipboard();
    PrintUtf8(L"copied %lu\n", ::GetClipboardSequenceNumber());
}

LRESULT CALLBACK TargetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN:
            if (wParam == 'C' && (::GetKeyState(VK_CONTROL) & 0x8000) != 0) {
                PrintUtf8(L"ctrl-c\n");
                if (g_copyDelay != 0) {
                    ::SetTimer(window, kCopyTimer, g_copyDelay, nullptr);
                }
                if (g_keyAfter != 0) {
                    ::SetTimer(window, kKeyTimer, g_keyAfter, nullptr);
                }
            } else {
                PrintUtf8(L"key 0x%02x\n", static_cast<unsigned>(wParam));
            }
            return 0;
        case WM_TIMER:
            ::KillTimer(window, wParam);
            if (wParam == kCopyTimer) {
                CopyFrom(window);
            } else if (wParam == kKeyTimer) {
                SendKeyStroke('X');  // as another program would inject it: no tag of the search's
                PrintUtf8(L"typed\n");
            } else if (wParam == kBusyTimer) {
                PrintUtf8(L"busy\n");
                ::Sleep(g_busyFor);
                PrintUtf8(L"idle\n");
            }
            return 0;
        default:
            return QuitOnDestroy(window, message, wParam, lParam);
    }
}

// window CLASS TITLE [copy=MS] [key=MS] [busy=MS]: prints "ready HWND" once shown in front, then one line per
// Ctrl+C, other key, copy and busy spell. With key=MS it types a key itself MS after a Ctrl+C, at a moment no
// script could hit as surely.
int Window(int argc, wchar_t** argv) {
    for (int i = 4; i < argc; ++i) {
        const std::wstring option = argv[i];
        if (option.rfind(L"copy=", 0) == 0) {
            g_copyDelay = wcstoul(option.c_str() + 5, nullptr, 10);
        } else if (option.rfind(L"key=", 0) == 0) {
            g_keyAfter = wcstoul(option.c_str() + 4, nullptr, 10);
        } else if (option.rfind(L"busy=", 0) == 0) {
            g_busyFor = wcstoul(option.c_str() + 5, nullptr, 10);
        }
    }
    RegisterProbeClass(argv[2], TargetProc, COLOR_WINDOW);
    HWND window = ::CreateWindowExW(0, argv[2], argv[3], WS_OVERLAPPEDWINDOW | WS_VISIBLE, 150, 150, 500, 300, nullptr,
                                    nullptr, ::GetModuleHandleW(nullptr), nullptr);
    if (g_busyFor != 0) {
        ::SetTimer(window, kBusyTimer, 1500, nullptr);
    }
    return ShowAndRun(window, window, L"ready");
}

// write-after MS: another program writes the clipboard after MS; prints "written N", then stays 8 s.
int WriteAfter(DWORD ms) {
    ::Sleep(ms);
    HWND owner = ::CreateWindowExW(0, L"STATIC", L"writer", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (!OpenClipboardPatiently(owner)) {
        return 1;
    }
    ::EmptyClipboard();
    ::SetClipboardData(CF_UNICODETEXT, TextBlock(L"다른 프로그램이 쓴 내용"));
    ::CloseClipboard();
    PrintUtf8(L"written %lu\n", ::GetClipboardSequenceNumber());
    // The owner window must outlive the search's look at it: a destroyed owner reads as no owner at all.
    ::Sleep(8000);
    return 0;
}

// select HWND START END: EM_SETSEL.
int Select(const wchar_t* handle, const wchar_t* start, const wchar_t* end) {
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutW(ParseHandleText(handle), EM_SETSEL, wcstoul(start, nullptr, 10),
                                 static_cast<LPARAM>(wcstol(end, nullptr, 10)), SMTO_ABORTIFHUNG, 5000, &result)
               ? 0
               : 1;
}

// set-text HWND TEXT: replaces the control's whole text (WM_SETTEXT).
int SetText(const wchar_t* handle, const wchar_t* text) {
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutW(ParseHandleText(handle), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text),
                                 SMTO_ABORTIFHUNG, 5000, &result)
               ? 0
               : 1;
}

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

void SendKeys(std::initializer_list<std::pair<WORD, bool>> keys) {
    std::vector<INPUT> inputs;
    for (const auto& [vk, up] : keys) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    }
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

LONGLONG FileSize(const wchar_t* path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(path, GetFileExInfoStandard, &data)) {
        return 0;
    }
    return (static_cast<LONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// The same copy the search sends, read the way a plain program would: Ctrl+C, the sequence number's change, the
// 60 ms settle, then the text.
bool PlainCopy(std::wstring& text) {
    const DWORD before = ::GetClipboardSequenceNumber();
    SendKeys({{VK_LCONTROL, false}, {'C', false}, {'C', true}, {VK_LCONTROL, true}});
    const ULONGLONG deadline = ::GetTickCount64() + 3000;
    DWORD seen = before;
    ULONGLONG changed = 0;
    while (::GetTickCount64() < deadline) {
        ::Sleep(5);
        const DWORD now = ::GetClipboardSequenceNumber();
        if (now != seen) {
            seen = now;
            changed = ::GetTickCount64();
        }
        if (changed != 0 && ::GetTickCount64() - changed >= 60) {
            break;
        }
    }
    if (changed == 0 || !OpenClipboardPatiently(nullptr)) {
        return false;
    }
    HANDLE data = ::GetClipboardData(CF_UNICODETEXT);
    const auto* chars = data ? static_cast<const wchar_t*>(::GlobalLock(data)) : nullptr;
    if (chars) {
        text.assign(chars, wcsnlen(chars, ::GlobalSize(data) / 2));
        ::GlobalUnlock(data);
    }
    ::CloseClipboard();
    return chars != nullptr;
}

// bench ROUNDS DIBBYTES RECORDFILE: with the foreground program holding a selection, each round fills the clipboard
// (text, the test format, a DIB of DIBBYTES) and times Alt+G until the search's address is recorded (RECORDFILE
// grows), and, the same round, the plain copy. Prints one "round ALT_G_MS PLAIN_MS" line per round.
int Bench(int rounds, size_t dibBytes, const wchar_t* recordFile) {
    for (int round = 0; round < rounds; ++round) {
        if (ClipFill(dibBytes) != 0) {
            return 1;
        }
        const LONGLONG sizeBefore = FileSize(recordFile);
        LARGE_INTEGER start;
        LARGE_INTEGER end;
        ::QueryPerformanceCounter(&start);
        SendKeys({{VK_LMENU, false}, {'G', false}, {'G', true}, {VK_LMENU, true}});
        const ULONGLONG deadline = ::GetTickCount64() + 10000;
        while (FileSize(recordFile) == sizeBefore && ::GetTickCount64() < deadline) {
            ::Sleep(1);
        }
        ::QueryPerformanceCounter(&end);
        if (FileSize(recordFile) == sizeBefore) {
            PrintUtf8(L"no search\n");
            return 1;
        }
        const double search = Milliseconds(start, end);
        // Let the search finish restoring before the plain copy takes the clipboard.
        ::Sleep(800);
        if (ClipFill(dibBytes) != 0) {
            return 1;
        }
        std::wstring text;
        ::QueryPerformanceCounter(&start);
        const bool copied = PlainCopy(text);
        ::QueryPerformanceCounter(&end);
        if (!copied) {
            PrintUtf8(L"no plain copy\n");
            return 1;
        }
        PrintUtf8(L"round %.1f %.1f\n", search, Milliseconds(start, end));
        ::Sleep(300);
    }
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring verb = argc > 1 ? argv[1] : L"";
    if (verb == L"clip-fill" && argc >= 3)
        return ClipFill(wcstoul(argv[2], nullptr, 10));
    if (verb == L"clip-gdi")
        return ClipGdi();
    if (verb == L"clip-dump")
        return ClipDump();
    if (verb == L"clip-text")
        return ClipText();
    if (verb == L"window" && argc >= 4)
        return Window(argc, argv);
    if (verb == L"write-after" && argc >= 3)
        return WriteAfter(wcstoul(argv[2], nullptr, 10));
    if (verb == L"select" && argc >= 5)
        return Select(argv[2], argv[3], argv[4]);
    if (verb == L"set-text" && argc >= 4)
        return SetText(argv[2], argv[3]);
    if (verb == L"bench" && argc >= 5)
        return Bench(_wtoi(argv[2]), wcstoul(argv[3], nullptr, 10), argv[4]);
    PrintUtf8(
        L"usage: prm_search_probe clip-fill DIBBYTES | clip-gdi | clip-dump | clip-text | window CLASS TITLE "
        L"[copy=MS] [key=MS] [busy=MS] | write-after MS | select HWND START END | set-text HWND TEXT | bench ROUNDS "
        L"DIBBYTES RECORDFILE\n");
    return 2;
}
