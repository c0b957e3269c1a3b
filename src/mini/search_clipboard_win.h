#pragma once

#include <windows.h>

#include "mini/clipboard_snapshot.h"

namespace prm::mini {

// The system clipboard for the search's snapshot, read and restore, opened with `owner` as its owner.
class Win32Clipboard final : public ClipboardPort {
public:
    explicit Win32Clipboard(HWND owner) : owner_(owner) {}

    bool Open() override;
    void Close() override { ::CloseClipboard(); }
    uint32_t SequenceNumber() override { return ::GetClipboardSequenceNumber(); }
    std::vector<uint32_t> Formats() override;
    bool IsAvailable(uint32_t format) override { return ::IsClipboardFormatAvailable(format) != FALSE; }
    uint64_t BlockSize(uint32_t format) override;
    bool ReadBytes(uint32_t format, std::vector<uint8_t>& out) override;
    PlatformObject CopyMetafile() override;
    bool Prepare(const ClipboardItem& item, PreparedHandle& out) override;
    void Free(const PreparedHandle& handle) override;
    bool EmptyClipboard() override { return ::EmptyClipboard() != FALSE; }
    bool SetData(uint32_t format, const PreparedHandle& handle) override;
    bool Owner(uint32_t& processId) override;
    void Wait(uint32_t ms) override;

private:
    HWND owner_;
};

}  // namespace prm::mini
