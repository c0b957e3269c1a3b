#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The pure rules of the selection search: which windows and programs are terminals, how the selected text becomes
// a search address, and which notice ends an attempt.
namespace prm::mini {

// A terminal stops the running command on Ctrl+C, so the clipboard method never sends it there.
[[nodiscard]] bool IsTerminalWindowClass(std::u16string_view className);
// By the file name of the program's image (a full path or the name alone); an empty path is no terminal.
[[nodiscard]] bool IsTerminalProcess(std::u16string_view imagePath);

inline constexpr size_t kSearchTextLimit = 2000;

// The text without Unicode White_Space at either end.
[[nodiscard]] std::u16string_view TrimSelection(std::u16string_view text);

// "https://" + host + "/search?q=" + the first 2000 units of the text (a surrogate pair is never split: the cut then
// falls one unit earlier) as percent-encoded UTF-8. An unpaired surrogate is encoded as U+FFFD. The UTF-8 bytes
// exist only one character at a time and are wiped; the result's buffer is sized once, so no copy of the text is
// left behind by a reallocation.
[[nodiscard]] std::u16string BuildSearchAddress(std::u16string_view host, std::u16string_view text);

// The host the build names (the CMake cache variable PRM_SEARCH_HOST).
[[nodiscard]] std::u16string_view SearchHost();

// Every notice the search shows; all are warnings.
inline constexpr char16_t kNoticeTerminal[] =
    u"터미널에서는 실행 중인 명령이 중단될 수 있어 Ctrl+C로 복사하지 않았습니다. 검색할 문구를 직접 복사해 "
    u"브라우저에서 검색해 주세요.";
inline constexpr char16_t kNoticeUnresponsive[] =
    u"대상 프로그램이 바로 응답하지 않아 선택 문구를 복사해 검색하지 않았습니다. 클립보드는 그대로 두었습니다.";
inline constexpr char16_t kNoticeWatchFailed[] =
    u"입력 감시를 시작하지 못해 선택 문구를 복사해 검색하지 않았습니다. 클립보드는 그대로 두었습니다.";
inline constexpr char16_t kNoticeForeignOwner[] =
    u"검색 준비 중에 다른 프로그램이 클립보드를 바꿔 검색하지 않았습니다. 새 클립보드 내용은 그대로 두었습니다.";
inline constexpr char16_t kNoticeUnknownOwner[] =
    u"복사한 프로그램을 확인할 수 없어 검색하지 않았습니다. 클립보드 내용은 그대로 두었습니다.";
inline constexpr char16_t kNoticeWatchUnverifiable[] =
    u"검색 준비 중에 입력 감시를 확인할 수 없게 되어, 클립보드의 새 내용이 검색용 복사인지 사용자가 새로 복사한 "
    u"것인지 구분할 수 없습니다. 검색하지 않았고 클립보드는 그대로 두었습니다(원래 클립보드 내용은 되돌리지 "
    u"않았습니다).";
inline constexpr char16_t kNoticeUserInput[] =
    u"검색 준비 중에 키보드·마우스 입력이 있어, 클립보드의 새 내용이 검색용 복사인지 사용자가 새로 복사한 것인지 "
    u"구분할 수 없습니다. 검색하지 않았고 클립보드는 그대로 두었습니다(원래 클립보드 내용은 되돌리지 않았습니다).";
inline constexpr char16_t kNoticeReadFailed[] =
    u"선택 문구를 클립보드에서 읽지 못해 검색하지 않았습니다. 원래 클립보드 내용은 되돌렸습니다.";
inline constexpr char16_t kNoticeSearchedNotRestored[] =
    u"검색은 했지만 그사이 클립보드가 다시 바뀌어, 새 내용을 덮지 않으려고 원래 클립보드 내용은 되돌리지 "
    u"않았습니다.";
inline constexpr char16_t kNoticeChangedAgain[] =
    u"검색 준비 중에 클립보드가 다시 바뀌어 검색하지 않았습니다. 새 클립보드 내용은 그대로 두었고, 원래 클립보드 "
    u"내용은 되돌리지 않았습니다.";
inline constexpr char16_t kNoticeRestoreMemory[] =
    u"원래 클립보드를 되돌릴 메모리를 준비하지 못했습니다. 지금 클립보드에는 선택한 문구가 들어 있습니다.";
inline constexpr char16_t kNoticeRestoreFailed[] =
    u"원래 클립보드를 되돌리지 못했습니다. 지금 클립보드에는 선택한 문구가 들어 있습니다.";
inline constexpr char16_t kNoticeRestorePartial[] =
    u"원래 클립보드의 일부 형식을 되돌리지 못했습니다. 클립보드 내용이 원래와 다를 수 있습니다.";
inline constexpr char16_t kNoticeTargetChanged[] =
    u"검색 준비 중에 창이나 입력칸이 바뀌어 검색하지 않았습니다. 원래 클립보드 내용은 되돌렸습니다.";
inline constexpr char16_t kNoticeLateWatchFailed[] =
    u"선택 문구가 늦게 복사되는지 지켜볼 수 없어, 대상 프로그램이 나중에 복사하면 원래 클립보드를 되돌리지 못할 수 "
    u"있습니다.";
inline constexpr char16_t kNoticeLateA[] =
    u"검색이 끝난 뒤 대상 프로그램이 클립보드를 바꿨습니다. 그사이 키보드·마우스 입력이나 창 전환이 있었거나 입력 "
    u"감시를 확인할 수 없어 사용자가 새로 복사한 내용일 수 있으므로 되돌리지 않았습니다. 늦게 처리된 검색용 "
    u"복사였다면 원래 클립보드 내용은 바뀐 상태입니다.";
inline constexpr char16_t kNoticeLateB[] =
    u"대상 프로그램이 늦게 복사해 원래 클립보드를 되돌리지 못했습니다. 지금 클립보드에는 선택한 문구가 들어 "
    u"있습니다.";

// What restoring a snapshot came to.
enum class RestoreResult : int {
    kRestored = 0,
    kChangedMeanwhile = 1,  // the sequence number was not the expected one: the newer content stays
    kNoMemory = 2,          // the copies could not be prepared
    kOpenFailed = 3,
    kEmptyFailed = 4,
    kPartial = 5,  // some formats were refused
};

// What the clipboard attempt knew at its end.
struct CopyOutcome {
    RestoreResult restore = RestoreResult::kRestored;
    bool have = false;          // a non-empty text was read
    bool changedAgain = false;  // the clipboard changed between the copy and the read
    bool readFailed = false;
    bool stillCurrent = true;  // the target stayed the foreground window and kept its focus
};

// The notices that end an attempt, in the order they are shown (none, one or two).
[[nodiscard]] std::vector<std::u16string_view> FinalNotices(const CopyOutcome& outcome);

}  // namespace prm::mini
