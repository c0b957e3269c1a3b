// The selection search's Win32 layer against the real system (run under Wine): the clipboard snapshot and restore
// with every kind of format Wine keeps, the control reader, and the input watch's thread and hooks.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "mini/clipboard_snapshot.h"
#include "mini/input_watch_win.h"
#include "mini/search_clipboard_win.h"
#include "mini/selection_readers_win.h"
#include "mini/send_keys_win.h"

namespace prm::mini {
namespace {

class OwnerWindow {
public:
    OwnerWindow() {
        window_ =
            ::CreateWindowExW(0, L"STATIC", L"search test", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    }
    ~OwnerWindow() { ::DestroyWindow(window_); }
    HWND Get() const { return window_; }

private:
    HWND window_;
};

HGLOBAL Block(const void* bytes, size_t size) {
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(::GlobalLock(block), bytes, size);
    ::GlobalUnlock(block);
    return block;
}

std::vector<uint8_t> BytesOf(UINT format) {
    std::vector<uint8_t> bytes;
    HANDLE data = ::GetClipboardData(format);
    if (data != nullptr) {
        const auto* locked = static_cast<const uint8_t*>(::GlobalLock(data));
        bytes.assign(locked, locked + ::GlobalSize(data));
        ::GlobalUnlock(data);
    }
    return bytes;
}

UINT EnhMetafileSize() {
    const auto metafile = static_cast<HENHMETAFILE>(::GetClipboardData(CF_ENHMETAFILE));
    return metafile ? ::GetEnhMetaFileBits(metafile, 0, nullptr) : 0;
}

TEST(SearchWin, SnapshotAndRestoreEveryFormat) {
    OwnerWindow owner;
    const UINT registered = ::RegisterClipboardFormatW(L"Paromin.Search.UnitTest");
    const wchar_t text[] = L"원래 내용";
    std::vector<uint8_t> custom(300);
    for (size_t i = 0; i < custom.size(); ++i) {
        custom[i] = static_cast<uint8_t>(i * 13);
    }
    BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), 4, 4, 1, 24, BI_RGB, 48, 0, 0, 0, 0};
    std::vector<uint8_t> dib(sizeof header + 48, 0x77);
    std::memcpy(dib.data(), &header, sizeof header);
    HDC recorder = ::CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    ::Rectangle(recorder, 0, 0, 50, 40);
    HENHMETAFILE metafile = ::CloseEnhMetaFile(recorder);
    const UINT metafileSize = ::GetEnhMetaFileBits(metafile, 0, nullptr);

    ASSERT_TRUE(::OpenClipboard(owner.Get()));
    ::EmptyClipboard();
    ::SetClipboardData(CF_UNICODETEXT, Block(text, sizeof text));
    ::SetClipboardData(registered, Block(custom.data(), custom.size()));
    ::SetClipboardData(CF_DIB, Block(dib.data(), dib.size()));
    ::SetClipboardData(CF_ENHMETAFILE, metafile);
    ::CloseClipboard();

    Win32Clipboard clipboard(owner.Get());
    ClipboardSnapshot snapshot;
    ASSERT_TRUE(TakeSnapshot(clipboard, snapshot));

    ASSERT_TRUE(::OpenClipboard(owner.Get()));
    ::EmptyClipboard();
    ::SetClipboardData(CF_UNICODETEXT, Block(L"선택", sizeof L"선택"));
    ::CloseClipboard();

    ASSERT_EQ(RestoreSnapshot(clipboard, snapshot, ::GetClipboardSequenceNumber()), RestoreResult::kRestored);
    ASSERT_TRUE(::OpenClipboard(owner.Get()));
    EXPECT_EQ(BytesOf(CF_UNICODETEXT), std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(text),
                                                            reinterpret_cast<const uint8_t*>(text) + sizeof text));
    EXPECT_EQ(BytesOf(registered), custom);
    EXPECT_EQ(BytesOf(CF_DIB), dib);
    EXPECT_EQ(EnhMetafileSize(), metafileSize);
    ::CloseClipboard();

    // A changed clipboard is never overwritten.
    const DWORD before = ::GetClipboardSequenceNumber();
    ASSERT_TRUE(::OpenClipboard(owner.Get()));
    ::EmptyClipboard();
    ::SetClipboardData(CF_UNICODETEXT, Block(L"새 내용", sizeof L"새 내용"));
    ::CloseClipboard();
    EXPECT_EQ(RestoreSnapshot(clipboard, snapshot, before), RestoreResult::kChangedMeanwhile);
}

TEST(SearchWin, HandleBasedFormatRefusesTheSnapshot) {
    OwnerWindow owner;
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 4, 4);
    ::ReleaseDC(nullptr, screen);
    ASSERT_TRUE(::OpenClipboard(owner.Get()));
    ::EmptyClipboard();
    ::SetClipboardData(CF_UNICODETEXT, Block(L"x", sizeof L"x"));
    ::SetClipboardData(CF_DSPBITMAP, bitmap);
    ::CloseClipboard();
    const DWORD sequence = ::GetClipboardSequenceNumber();
    Win32Clipboard clipboard(owner.Get());
    ClipboardSnapshot snapshot;
    EXPECT_FALSE(TakeSnapshot(clipboard, snapshot));
    EXPECT_TRUE(snapshot.Empty());
    EXPECT_EQ(::GetClipboardSequenceNumber(), sequence);
}

TEST(SearchWin, ControlReader) {
    struct Row {
        const char* name;
        const wchar_t* windowClass;
        DWORD style;
        int selStart;
        int selEnd;
        int result;
        std::u16string text;
    };
    const Row rows[] = {
        {"selection of an edit", L"EDIT", 0, 1, 3, 1, u"bc"}, {"whole text", L"EDIT", 0, 0, -1, 1, u"abcd"},
        {"nothing selected", L"EDIT", 0, 2, 2, 0, u""},       {"password edit", L"EDIT", ES_PASSWORD, 0, -1, 0, u""},
        {"another class", L"STATIC", 0, 0, 0, -1, u""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HWND control = ::CreateWindowExW(0, row.windowClass, L"abcd", WS_POPUP | row.style, 0, 0, 100, 20, nullptr,
                                         nullptr, nullptr, nullptr);
        ASSERT_NE(control, nullptr);
        ::SendMessageW(control, EM_SETSEL, row.selStart, row.selEnd);
        std::u16string text;
        EXPECT_EQ(ReadFromControl(control, text), row.result);
        EXPECT_EQ(text, row.text);
        ::DestroyWindow(control);
    }
}

TEST(SearchWin, EditBeyondAMillionCharactersIsLeftToTheOtherMethods) {
    HWND edit = ::CreateWindowExW(0, L"EDIT", L"", WS_POPUP | ES_AUTOHSCROLL, 0, 0, 100, 20, nullptr, nullptr, nullptr,
                                  nullptr);
    ASSERT_NE(edit, nullptr);
    ::SendMessageW(edit, EM_SETLIMITTEXT, 0x200000, 0);
    for (const size_t length : {size_t{0x100000}, size_t{0x100001}}) {
        SCOPED_TRACE(length);
        const std::wstring text(length, L'x');
        ::SetWindowTextW(edit, text.c_str());
        ASSERT_EQ(static_cast<size_t>(::GetWindowTextLengthW(edit)), length);
        ::SendMessageW(edit, EM_SETSEL, 0, 3);
        std::u16string read;
        EXPECT_EQ(ReadFromControl(edit, read), length > 0x100000 ? -1 : 1);
        EXPECT_EQ(read, length > 0x100000 ? u"" : u"xxx");
    }
    ::DestroyWindow(edit);
}

// Polls the watch until it answers `expected` or 3 s pass.
bool WatchAnswers(InputWatch& watch, bool expected) {
    for (int i = 0; i < 300; ++i) {
        bool unverifiable = false;
        if (watch.ActivitySeen(unverifiable) == expected) {
            return true;
        }
        (void)WaitPumpingSent(10);
    }
    return false;
}

void SendKey(ULONG_PTR extra) {
    INPUT inputs[] = {MakeKeyInput(kVkNudge, 0, extra), MakeKeyInput(kVkNudge, KEYEVENTF_KEYUP, extra)};
    ::SendInput(2, inputs, sizeof(INPUT));
}

TEST(SearchWin, InputWatchCountsForeignKeysOnly) {
    constexpr uint64_t kOwn = 0x5EA4C400010000ull;
    InputWatch watch;
    ASSERT_TRUE(watch.Start(kOwn));
    bool unverifiable = true;
    EXPECT_FALSE(watch.ActivitySeen(unverifiable));
    EXPECT_FALSE(unverifiable);

    SendKey(kOwn);
    EXPECT_TRUE(WatchAnswers(watch, false)) << "the search's own keys are not the user's";
    SendKey(0);
    EXPECT_TRUE(WatchAnswers(watch, true)) << "any other injected key counts";
    EXPECT_TRUE(watch.ActivitySeen(unverifiable));
    EXPECT_FALSE(unverifiable);

    // A restart counts afresh; a stopped watch cannot vouch for anything.
    ASSERT_TRUE(watch.Start(kOwn));
    EXPECT_TRUE(WatchAnswers(watch, false));
    watch.Stop();
    EXPECT_TRUE(watch.ActivitySeen(unverifiable));
    EXPECT_TRUE(unverifiable);
}

}  // namespace
}  // namespace prm::mini
