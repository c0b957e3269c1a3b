#include "mini/clipboard_snapshot.h"

#include <cstring>

#include "base/secure_wipe.h"

namespace prm::mini {

FormatAction ClassifyFormat(uint32_t format, const FormatsPresent& present) {
    if ((format == kCfText || format == kCfOemText) && present.unicodeText) {
        return FormatAction::kSkip;
    }
    if ((format == kCfBitmap || format == kCfPalette) && present.dib) {
        return FormatAction::kSkip;
    }
    if (format == kCfMetafilePict && present.enhMetafile) {
        return FormatAction::kSkip;
    }
    if (format == kCfEnhMetafile) {
        return FormatAction::kMetafile;
    }
    if (format == kCfBitmap || format == kCfMetafilePict || format == kCfPalette || format == kCfOwnerDisplay ||
        format == kCfDspBitmap || format == kCfDspMetafilePict || format == kCfDspEnhMetafile ||
        (format >= kCfGdiObjFirst && format <= kCfGdiObjLast)) {
        return FormatAction::kFail;
    }
    return FormatAction::kCopyBytes;
}

ClipboardSnapshot::ClipboardSnapshot(ClipboardSnapshot&& other) noexcept : items(std::move(other.items)) {
    other.items.clear();
}

ClipboardSnapshot& ClipboardSnapshot::operator=(ClipboardSnapshot&& other) noexcept {
    if (this != &other) {
        Clear();
        items = std::move(other.items);
        other.items.clear();
    }
    return *this;
}

void ClipboardSnapshot::Clear() {
    for (ClipboardItem& item : items) {
        base::WipeBytes(item.bytes);
        item.metafile.reset();
    }
    items.clear();
}

bool OpenClipboardRetrying(ClipboardPort& clipboard) {
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        if (clipboard.Open()) {
            return true;
        }
        clipboard.Wait(kOpenRetryMs);
    }
    return false;
}

namespace {

bool CopyFormats(ClipboardPort& clipboard, ClipboardSnapshot& snapshot) {
    const FormatsPresent present{
        .unicodeText = clipboard.IsAvailable(kCfUnicodeText),
        .dib = clipboard.IsAvailable(kCfDib) || clipboard.IsAvailable(kCfDibV5),
        .enhMetafile = clipboard.IsAvailable(kCfEnhMetafile),
    };
    uint64_t total = 0;
    for (uint32_t format : clipboard.Formats()) {
        switch (ClassifyFormat(format, present)) {
            case FormatAction::kSkip:
                continue;
            case FormatAction::kFail:
                return false;
            case FormatAction::kMetafile: {
                ClipboardItem item;
                item.format = format;
                item.metafile = clipboard.CopyMetafile();
                if (!item.metafile) {
                    return false;
                }
                snapshot.items.push_back(std::move(item));
                continue;
            }
            case FormatAction::kCopyBytes: {
                // Sized before copying, so a huge clipboard is refused without first being copied.
                const uint64_t size = clipboard.BlockSize(format);
                total += size;
                if (size == 0 || total > kSnapshotByteLimit) {
                    return false;
                }
                ClipboardItem item;
                item.format = format;
                if (!clipboard.ReadBytes(format, item.bytes) || item.bytes.empty()) {
                    base::WipeBytes(item.bytes);
                    return false;
                }
                snapshot.items.push_back(std::move(item));
                continue;
            }
        }
    }
    return true;
}

}  // namespace

bool TakeSnapshot(ClipboardPort& clipboard, ClipboardSnapshot& out) {
    out.Clear();
    if (!OpenClipboardRetrying(clipboard)) {
        return false;
    }
    ClipboardSnapshot snapshot;
    const bool copied = CopyFormats(clipboard, snapshot);
    clipboard.Close();
    if (!copied) {
        return false;
    }
    out = std::move(snapshot);
    return true;
}

RestoreResult RestoreSnapshot(ClipboardPort& clipboard, const ClipboardSnapshot& snapshot, uint32_t expected) {
    std::vector<PreparedHandle> prepared;
    prepared.reserve(snapshot.items.size());
    const auto freeAll = [&] {
        for (const PreparedHandle& handle : prepared) {
            clipboard.Free(handle);
        }
    };
    for (const ClipboardItem& item : snapshot.items) {
        PreparedHandle handle;
        if (!clipboard.Prepare(item, handle)) {
            freeAll();
            return RestoreResult::kNoMemory;
        }
        prepared.push_back(handle);
    }
    if (!OpenClipboardRetrying(clipboard)) {
        freeAll();
        return RestoreResult::kOpenFailed;
    }
    if (clipboard.SequenceNumber() != expected) {
        clipboard.Close();
        freeAll();
        return RestoreResult::kChangedMeanwhile;
    }
    if (!clipboard.EmptyClipboard()) {
        clipboard.Close();
        freeAll();
        return RestoreResult::kEmptyFailed;
    }
    bool refused = false;
    for (size_t i = 0; i < prepared.size(); ++i) {
        if (!clipboard.SetData(snapshot.items[i].format, prepared[i])) {
            clipboard.Free(prepared[i]);
            refused = true;
        }
    }
    clipboard.Close();
    return refused ? RestoreResult::kPartial : RestoreResult::kRestored;
}

std::u16string TextFromBlock(std::vector<uint8_t>& block) {
    const size_t units = block.size() / 2;
    size_t length = 0;
    while (length < units && (block[2 * length] != 0 || block[2 * length + 1] != 0)) {
        ++length;
    }
    std::u16string text(length, u'\0');
    if (length > 0) {
        std::memcpy(text.data(), block.data(), length * 2);
    }
    base::WipeBytes(block);
    return text;
}

}  // namespace prm::mini
