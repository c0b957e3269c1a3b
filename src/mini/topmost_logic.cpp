#include "mini/topmost_logic.h"

namespace prm::mini {

namespace {

constexpr uint32_t kBurstQuietMs = 2000;
constexpr int kBurstLimit = 20;

}  // namespace

bool IsShellWindowClass(std::u16string_view className) {
    for (std::u16string_view shell : {u"Shell_TrayWnd", u"Progman", u"WorkerW", u"Shell_SecondaryTrayWnd"}) {
        if (className == shell) {
            return true;
        }
    }
    return false;
}

ToggleAction DecideToggle(bool topmost, bool hasRecord, bool removing) {
    if (topmost) {
        return hasRecord ? ToggleAction::kRelease : ToggleAction::kClearForeign;
    }
    if (hasRecord) {
        return removing ? ToggleAction::kNone : ToggleAction::kReapply;
    }
    return ToggleAction::kMakeTopmost;
}

std::u16string_view TopmostFailureMessage(bool processOpened, uint32_t ownIntegrity, uint32_t targetIntegrity) {
    if (processOpened && ownIntegrity >= targetIntegrity) {
        return kTopmostHungMessage;
    }
    return kTopmostElevatedMessage;
}

EventAction DecideEvent(uint32_t event, int32_t objectId, int32_t childId, bool recordLive) {
    if (objectId != 0 || childId != 0 || !recordLive) {
        return EventAction::kNone;
    }
    switch (event) {
        case kEventMinimizeStart:
        case kEventHide:
            return EventAction::kHideMark;
        case kEventMinimizeEnd:
        case kEventShow:
            return EventAction::kRaiseMark;
        case kEventLocationChange:
            return EventAction::kMoveMark;
        case kEventDestroy:
            return EventAction::kRelease;
        case kEventNameChange:
            return EventAction::kTitleChanged;
        default:
            return EventAction::kNone;
    }
}

bool TitleBurst::Allow(uint32_t now) {
    if (now - start_ > kBurstQuietMs) {
        start_ = now;
        count_ = 0;
    }
    ++count_;
    return count_ <= kBurstLimit;
}

std::optional<std::u16string> TitleToRestore(std::u16string_view current, std::u16string_view ourTitle) {
    const std::u16string_view prefix = kTitlePrefix;
    if (current != ourTitle || current.substr(0, prefix.size()) != prefix) {
        return std::nullopt;
    }
    return std::u16string(current.substr(prefix.size()));
}

}  // namespace prm::mini
