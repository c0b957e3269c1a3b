#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace prm::mini {

inline constexpr char16_t kTitlePrefix[] = u"+ ";
inline constexpr char16_t kMarkTitle[] = u"Paromin 항상 위 표시";
inline constexpr char16_t kTopmostHungMessage[] = u"현재 창이 응답하지 않아 '항상 위로'를 바꾸지 못했습니다.";
inline constexpr char16_t kTopmostElevatedMessage[] =
    u"관리자 권한으로 실행 중인 창은 Windows 보안 정책 때문에 '항상 위로'를 바꿀 수 없습니다. 파로민도 관리자 "
    u"권한으로 실행했을 때만 가능합니다.";

// The shell's own windows (taskbars, desktop) are never made topmost.
[[nodiscard]] bool IsShellWindowClass(std::u16string_view className);

enum class ToggleAction {
    kNone,
    kRelease,       // ours and topmost: release with restore
    kClearForeign,  // topmost by someone else: just turn it off, no mark
    kReapply,       // ours but the style was lost: topmost again and raise the mark
    kMakeTopmost,   // new: topmost, title prefix and mark
};
[[nodiscard]] ToggleAction DecideToggle(bool topmost, bool hasRecord, bool removing);

// The failure of making a window topmost: an unresponsive window, or one of a higher integrity level (or one whose
// process cannot even be opened for a query) that the system protects.
[[nodiscard]] std::u16string_view TopmostFailureMessage(bool processOpened,
                                                        uint32_t ownIntegrity,
                                                        uint32_t targetIntegrity);

// The window events the tracking reacts to (the system's event numbers).
inline constexpr uint32_t kEventForeground = 0x0003;
inline constexpr uint32_t kEventMinimizeStart = 0x0016;
inline constexpr uint32_t kEventMinimizeEnd = 0x0017;
inline constexpr uint32_t kEventDestroy = 0x8001;
inline constexpr uint32_t kEventShow = 0x8002;
inline constexpr uint32_t kEventHide = 0x8003;
inline constexpr uint32_t kEventLocationChange = 0x800B;
inline constexpr uint32_t kEventNameChange = 0x800C;

enum class EventAction { kNone, kRaiseMark, kHideMark, kMoveMark, kRelease, kTitleChanged };
// For an event on a window other than the foreground event: whole-window events only (object and child 0), and
// only for a record that is not being released.
[[nodiscard]] EventAction DecideEvent(uint32_t event, int32_t objectId, int32_t childId, bool recordLive);

// Counts re-prefixings of a title the window keeps changing: at most 20 per burst, a burst ending after 2 s quiet.
class TitleBurst {
public:
    [[nodiscard]] bool Allow(uint32_t now);
    [[nodiscard]] int Count() const { return count_; }

private:
    uint32_t start_ = 0;
    int count_ = 0;
};

// The title to put back at release: only when the window still shows exactly the title we set.
[[nodiscard]] std::optional<std::u16string> TitleToRestore(std::u16string_view current, std::u16string_view ourTitle);

}  // namespace prm::mini
