#include "ui/clipboard_win.h"

#include <windows.h>

#include <cstring>

namespace prm::ui {

namespace {

constexpr int kOpenAttempts = 10;
constexpr DWORD kOpenPauseMs = 20;

// Clipboard copies may be private (snippet bodies, passwords): an unused block is wiped before it is freed.
void WipeAndFree(HGLOBAL block, size_t bytes) {
    if (void* data = ::GlobalLock(block)) {
        ::SecureZeroMemory(data, bytes);
        ::GlobalUnlock(block);
    }
    ::GlobalFree(block);
}

HGLOBAL MakeTextBlock(std::u16string_view text, size_t bytes) {
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!block) {
        return nullptr;
    }
    auto* data = static_cast<char16_t*>(::GlobalLock(block));
    if (!data) {
        ::GlobalFree(block);
        return nullptr;
    }
    std::memcpy(data, text.data(), text.size() * sizeof(char16_t));
    data[text.size()] = u'\0';
    ::GlobalUnlock(block);
    return block;
}

// Another window has the clipboard open. Asked first because some systems (Wine) make OpenClipboard wait for as
// long as the other program holds the clipboard instead of failing at once, which would freeze this thread.
bool HeldByAnotherWindow(HWND owner) {
    HWND holder = ::GetOpenClipboardWindow();
    return holder && holder != owner;
}

bool OpenClipboardPatiently(HWND owner) {
    for (int attempt = 1; attempt <= kOpenAttempts; ++attempt) {
        if (!HeldByAnotherWindow(owner) && ::OpenClipboard(owner)) {
            return true;
        }
        if (attempt < kOpenAttempts) {
            ::Sleep(kOpenPauseMs);
        }
    }
    return false;
}

}  // namespace

bool CopyTextToClipboard(HWND owner, std::u16string_view text) {
    // The block is made before the clipboard is opened: a failed allocation then leaves the clipboard as it was
    // instead of emptied.
    const size_t bytes = (text.size() + 1) * sizeof(char16_t);
    HGLOBAL block = MakeTextBlock(text, bytes);
    if (!block) {
        return false;
    }
    if (!OpenClipboardPatiently(owner)) {
        WipeAndFree(block, bytes);
        return false;
    }
    bool done = false;
    if (::EmptyClipboard()) {
        // On success the system owns the block.
        done = ::SetClipboardData(CF_UNICODETEXT, block) != nullptr;
    }
    if (!done) {
        WipeAndFree(block, bytes);
    }
    ::CloseClipboard();
    return done;
}

}  // namespace prm::ui
