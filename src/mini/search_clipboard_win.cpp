#include "mini/search_clipboard_win.h"

#include <windows.h>

#include <cstring>

#include "mini/send_keys_win.h"

namespace prm::mini {

namespace {

// A global block's bytes for as long as it is locked.
class LockedBlock {
public:
    explicit LockedBlock(HGLOBAL block) : block_(block), data_(block ? ::GlobalLock(block) : nullptr) {}
    LockedBlock(const LockedBlock&) = delete;
    LockedBlock& operator=(const LockedBlock&) = delete;
    ~LockedBlock() {
        if (data_ != nullptr) {
            ::GlobalUnlock(block_);
        }
    }
    [[nodiscard]] void* Data() const { return data_; }

private:
    HGLOBAL block_;
    void* data_;
};

}  // namespace

bool Win32Clipboard::Open() {
    // Wine makes OpenClipboard wait for as long as another program holds the clipboard instead of failing at
    // once; asking first keeps this thread from freezing there.
    const HWND holder = ::GetOpenClipboardWindow();
    if (holder != nullptr && holder != owner_) {
        return false;
    }
    return ::OpenClipboard(owner_) != FALSE;
}

std::vector<uint32_t> Win32Clipboard::Formats() {
    std::vector<uint32_t> formats;
    for (UINT format = ::EnumClipboardFormats(0); format != 0; format = ::EnumClipboardFormats(format)) {
        formats.push_back(format);
    }
    return formats;
}

uint64_t Win32Clipboard::BlockSize(uint32_t format) {
    const HANDLE data = ::GetClipboardData(format);
    return data != nullptr ? ::GlobalSize(data) : 0;
}

bool Win32Clipboard::ReadBytes(uint32_t format, std::vector<uint8_t>& out) {
    const HANDLE data = ::GetClipboardData(format);
    if (data == nullptr) {
        return false;
    }
    const SIZE_T size = ::GlobalSize(data);
    if (size == 0) {
        return false;
    }
    const LockedBlock locked(data);
    if (locked.Data() == nullptr) {
        return false;
    }
    out.resize(size);
    std::memcpy(out.data(), locked.Data(), size);
    return true;
}

PlatformObject Win32Clipboard::CopyMetafile() {
    const auto source = static_cast<HENHMETAFILE>(::GetClipboardData(CF_ENHMETAFILE));
    if (source == nullptr) {
        return nullptr;
    }
    const HENHMETAFILE copy = ::CopyEnhMetaFileW(source, nullptr);
    if (copy == nullptr) {
        return nullptr;
    }
    return PlatformObject(copy, [](void* metafile) { ::DeleteEnhMetaFile(static_cast<HENHMETAFILE>(metafile)); });
}

bool Win32Clipboard::Prepare(const ClipboardItem& item, PreparedHandle& out) {
    if (item.metafile) {
        const HENHMETAFILE copy = ::CopyEnhMetaFileW(static_cast<HENHMETAFILE>(item.metafile.get()), nullptr);
        out = PreparedHandle{reinterpret_cast<uintptr_t>(copy), true};
        return copy != nullptr;
    }
    const SIZE_T size = item.bytes.empty() ? 1 : item.bytes.size();
    const HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, size);
    if (block == nullptr) {
        return false;
    }
    {
        const LockedBlock locked(block);
        if (locked.Data() == nullptr) {
            ::GlobalFree(block);
            return false;
        }
        if (!item.bytes.empty()) {
            std::memcpy(locked.Data(), item.bytes.data(), item.bytes.size());
        }
    }
    out = PreparedHandle{reinterpret_cast<uintptr_t>(block), false};
    return true;
}

void Win32Clipboard::Free(const PreparedHandle& handle) {
    if (handle.value == 0) {
        return;
    }
    if (handle.metafile) {
        ::DeleteEnhMetaFile(reinterpret_cast<HENHMETAFILE>(handle.value));
        return;
    }
    // The block may hold the user's text.
    const auto block = reinterpret_cast<HGLOBAL>(handle.value);
    if (void* data = ::GlobalLock(block)) {
        ::SecureZeroMemory(data, ::GlobalSize(block));
        ::GlobalUnlock(block);
    }
    ::GlobalFree(block);
}

bool Win32Clipboard::SetData(uint32_t format, const PreparedHandle& handle) {
    return ::SetClipboardData(format, reinterpret_cast<HANDLE>(handle.value)) != nullptr;
}

bool Win32Clipboard::Owner(uint32_t& processId) {
    const HWND owner = ::GetClipboardOwner();
    if (owner == nullptr) {
        return false;
    }
    DWORD process = 0;
    ::GetWindowThreadProcessId(owner, &process);
    processId = process;
    return true;
}

void Win32Clipboard::Wait(uint32_t ms) {
    (void)WaitPumpingSent(ms);
}

}  // namespace prm::mini
