#include "mini/search_fakes.h"

#include <algorithm>
#include <cstring>

namespace prm::mini::testing {

std::vector<uint8_t> Utf16Bytes(std::u16string_view text) {
    std::vector<uint8_t> bytes(text.size() * 2);
    if (!text.empty()) {
        std::memcpy(bytes.data(), text.data(), bytes.size());
    }
    return bytes;
}

void FakeClipboard::Write(uint32_t process, std::vector<FakeFormat> formats, bool withOwner) {
    content = std::move(formats);
    ++sequence;
    hasOwner = withOwner;
    ownerProcess = process;
}

bool FakeClipboard::Open() {
    ++openCalls;
    if (onOpen) {
        // A copy runs, so the hook may replace or clear itself.
        const std::function<void()> hook = onOpen;
        hook();
    }
    if (openFailures > 0) {
        --openFailures;
        return false;
    }
    isOpen = true;
    return true;
}

std::vector<uint32_t> FakeClipboard::Formats() {
    std::vector<uint32_t> formats;
    for (const FakeFormat& format : content) {
        formats.push_back(format.format);
    }
    return formats;
}

const FakeFormat* FakeClipboard::Find(uint32_t format) const {
    for (const FakeFormat& entry : content) {
        if (entry.format == format) {
            return &entry;
        }
    }
    return nullptr;
}

uint64_t FakeClipboard::BlockSize(uint32_t format) {
    const FakeFormat* entry = Find(format);
    if (entry == nullptr) {
        return 0;
    }
    return entry->reportedSize != 0 ? entry->reportedSize : entry->bytes.size();
}

bool FakeClipboard::ReadBytes(uint32_t format, std::vector<uint8_t>& out) {
    const FakeFormat* entry = Find(format);
    if (entry == nullptr || unreadable.count(format) != 0 || entry->bytes.empty()) {
        return false;
    }
    out = entry->bytes;
    return true;
}

PlatformObject FakeClipboard::CopyMetafile() {
    const FakeFormat* entry = Find(kCfEnhMetafile);
    if (entry == nullptr || metafileCopyFails) {
        return nullptr;
    }
    ++liveMetafiles;
    return PlatformObject(new int(entry->metafile), [this](void* copy) {
        --liveMetafiles;
        delete static_cast<int*>(copy);
    });
}

bool FakeClipboard::Prepare(const ClipboardItem& item, PreparedHandle& out) {
    if (prepareCalls++ == prepareFailsAt) {
        return false;
    }
    out.value = nextHandle_++;
    out.metafile = item.metafile != nullptr;
    ClipboardItem copy{.format = item.format, .bytes = item.bytes, .metafile = item.metafile};
    prepared_.emplace(out.value, std::move(copy));
    ++livePrepared;
    return true;
}

void FakeClipboard::Free(const PreparedHandle& handle) {
    if (prepared_.erase(handle.value) != 0) {
        --livePrepared;
    }
}

bool FakeClipboard::EmptyClipboard() {
    if (emptyFails) {
        return false;
    }
    content.clear();
    ++sequence;
    hasOwner = true;
    ownerProcess = kOwnProcess;
    return true;
}

bool FakeClipboard::SetData(uint32_t format, const PreparedHandle& handle) {
    auto found = prepared_.find(handle.value);
    if (found == prepared_.end() || refused.count(format) != 0) {
        return false;
    }
    FakeFormat entry{.format = format, .bytes = found->second.bytes};
    if (found->second.metafile) {
        entry.metafile = *static_cast<int*>(found->second.metafile.get());
    }
    content.push_back(std::move(entry));
    prepared_.erase(found);
    --livePrepared;
    return true;
}

void FakeDesktop::TargetCopiesAfter(uint32_t delay, std::u16string text) {
    onCopyKeys = [this, delay, text = std::move(text)] {
        At(delay, [this, text] { clipboard.WriteText(kTargetProcess, text); });
    };
}

void FakeDesktop::Advance(uint32_t ms) {
    const uint32_t end = now + ms;
    while (!events.empty() && events.begin()->first <= end) {
        auto next = events.begin();
        now = std::max(now, next->first);
        auto action = std::move(next->second);
        events.erase(next);
        action();
    }
    now = end;
}

SearchTarget TestTarget() {
    return SearchTarget{.foreground = 0x10,
                        .focus = 0x20,
                        .threadId = 7,
                        .processId = kTargetProcess,
                        .focusProcessId = kTargetProcess};
}

}  // namespace prm::mini::testing
