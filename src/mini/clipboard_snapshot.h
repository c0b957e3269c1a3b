#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mini/search_rules.h"

// Saving every format of the user's clipboard and putting it back, over a small clipboard interface so that the
// rules run against a fake.
namespace prm::mini {

// The system's clipboard format numbers that the rules name.
inline constexpr uint32_t kCfText = 1;
inline constexpr uint32_t kCfBitmap = 2;
inline constexpr uint32_t kCfMetafilePict = 3;
inline constexpr uint32_t kCfOemText = 7;
inline constexpr uint32_t kCfDib = 8;
inline constexpr uint32_t kCfPalette = 9;
inline constexpr uint32_t kCfUnicodeText = 13;
inline constexpr uint32_t kCfEnhMetafile = 14;
inline constexpr uint32_t kCfDibV5 = 17;
inline constexpr uint32_t kCfOwnerDisplay = 0x80;
inline constexpr uint32_t kCfDspBitmap = 0x82;
inline constexpr uint32_t kCfDspMetafilePict = 0x83;
inline constexpr uint32_t kCfDspEnhMetafile = 0x8E;
inline constexpr uint32_t kCfGdiObjFirst = 0x300;
inline constexpr uint32_t kCfGdiObjLast = 0x3FF;

inline constexpr uint64_t kSnapshotByteLimit = 0x10000000;  // 256 MiB
inline constexpr int kOpenAttempts = 20;
inline constexpr uint32_t kOpenRetryMs = 15;

// How one enumerated format is saved.
enum class FormatAction {
    kSkip,      // the system synthesises it again from a richer format that is kept
    kMetafile,  // a private copy of the enhanced metafile
    kFail,      // a handle-based format that cannot be copied: the whole snapshot fails
    kCopyBytes,
};

struct FormatsPresent {
    bool unicodeText = false;
    bool dib = false;  // CF_DIB or CF_DIBV5
    bool enhMetafile = false;
};

[[nodiscard]] FormatAction ClassifyFormat(uint32_t format, const FormatsPresent& present);

// A platform object held by the snapshot (a metafile copy); the platform's deleter frees it.
using PlatformObject = std::shared_ptr<void>;

struct ClipboardItem {
    uint32_t format = 0;
    std::vector<uint8_t> bytes;  // empty for a metafile
    PlatformObject metafile;
};

// The saved clipboard. Its bytes may be the user's private text, so they are wiped when it is cleared or destroyed;
// clearing also drops the metafile copies.
class ClipboardSnapshot {
public:
    ClipboardSnapshot() = default;
    ClipboardSnapshot(const ClipboardSnapshot&) = delete;
    ClipboardSnapshot& operator=(const ClipboardSnapshot&) = delete;
    ClipboardSnapshot(ClipboardSnapshot&& other) noexcept;
    ClipboardSnapshot& operator=(ClipboardSnapshot&& other) noexcept;
    ~ClipboardSnapshot() { Clear(); }

    void Clear();
    [[nodiscard]] bool Empty() const { return items.empty(); }

    std::vector<ClipboardItem> items;
};

// A handle prepared for SetClipboardData: a global block or a metafile copy, opaque to the rules.
struct PreparedHandle {
    uintptr_t value = 0;
    bool metafile = false;
};

// The clipboard as the rules see it. Calls between Open and Close act on the open clipboard.
class ClipboardPort {
public:
    virtual ~ClipboardPort() = default;
    // One attempt, with the program's main window as the owner.
    [[nodiscard]] virtual bool Open() = 0;
    virtual void Close() = 0;
    [[nodiscard]] virtual uint32_t SequenceNumber() = 0;
    [[nodiscard]] virtual std::vector<uint32_t> Formats() = 0;
    [[nodiscard]] virtual bool IsAvailable(uint32_t format) = 0;
    // The size of the format's global block; 0 when there is no data.
    [[nodiscard]] virtual uint64_t BlockSize(uint32_t format) = 0;
    // A copy of the format's global block; false when there is no data, its size is 0 or it cannot be locked.
    [[nodiscard]] virtual bool ReadBytes(uint32_t format, std::vector<uint8_t>& out) = 0;
    // A private copy of the enhanced metafile on the clipboard; null when there is none or it cannot be copied.
    [[nodiscard]] virtual PlatformObject CopyMetafile() = 0;
    // A movable block of the item's bytes (1 byte when empty), or a fresh copy of its metafile.
    [[nodiscard]] virtual bool Prepare(const ClipboardItem& item, PreparedHandle& out) = 0;
    virtual void Free(const PreparedHandle& handle) = 0;
    [[nodiscard]] virtual bool EmptyClipboard() = 0;
    // True when the system took the handle (it then owns it).
    [[nodiscard]] virtual bool SetData(uint32_t format, const PreparedHandle& handle) = 0;
    // The clipboard's owner window: false when there is none; else its process (0 when it cannot be told).
    [[nodiscard]] virtual bool Owner(uint32_t& processId) = 0;
    // Waits while still serving messages sent to this thread.
    virtual void Wait(uint32_t ms) = 0;
};

// Up to 20 attempts, 15 ms apart.
[[nodiscard]] bool OpenClipboardRetrying(ClipboardPort& clipboard);

// Saves every format the system does not synthesise again. On failure nothing is kept and the clipboard is
// unchanged either way.
[[nodiscard]] bool TakeSnapshot(ClipboardPort& clipboard, ClipboardSnapshot& out);

// Puts the snapshot back unless the clipboard's sequence number is no longer `expected`.
[[nodiscard]] RestoreResult RestoreSnapshot(ClipboardPort& clipboard,
                                            const ClipboardSnapshot& snapshot,
                                            uint32_t expected);

// The text of a CF_UNICODETEXT block: its characters up to the first NUL inside the block. The block is wiped.
[[nodiscard]] std::u16string TextFromBlock(std::vector<uint8_t>& block);

}  // namespace prm::mini
