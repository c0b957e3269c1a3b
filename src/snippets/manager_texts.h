#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace prm::snippets::text {

inline constexpr std::u16string_view kTitle = u"텍스트 대치 - 파로민";
inline constexpr std::u16string_view kBoxTitle = u"파로민";

inline constexpr std::u16string_view kReadyStatus =
    u"약어를 입력하면 마지막 글자에서 바로 본문으로 바뀝니다. [저장]·삭제는 바로 파일에 반영됩니다.";
inline constexpr std::u16string_view kLoadFailedStatus =
    u"저장 파일(snippets.dat)을 열 수 없습니다. 원본은 덮어쓰지 않았습니다.";
inline constexpr std::u16string_view kOneSelectedStatus =
    u"선택한 항목을 고친 뒤 [저장]을 누르세요. 약어를 바꿔도 같은 항목이 수정됩니다.";
inline constexpr std::u16string_view kNewEntryStatus = u"새 약어·설명·본문을 입력한 뒤 [저장]을 누르세요.";
inline constexpr std::u16string_view kNothingToDelete = u"삭제할 항목을 목록에서 고르세요.";
inline constexpr std::u16string_view kEditedEntryGone =
    u"저장 안 됨: 편집하던 항목을 목록에서 찾을 수 없습니다. 입력 내용은 그대로 두었습니다.";
inline constexpr std::u16string_view kMappingWarning =
    u"한글 대응: 두벌식 키로 칠 수 없는 글자가 있어 한/영 대응을 쓸 수 없습니다.";
inline constexpr std::u16string_view kHeldPrefix = u"[충돌·대치 보류] ";

// Commit refusals and failures.
inline constexpr std::u16string_view kLoadFailedBox =
    u"기존 저장 파일을 열 수 없어 덮어쓰지 않습니다. 아래 [손상 파일 보관 후 새로 시작]을 누른 뒤 다시 하세요.";
inline constexpr std::u16string_view kConflictStatus =
    u"저장 안 됨: 약어 충돌을 해결하세요. 입력 내용은 그대로 두었습니다.";
inline constexpr std::u16string_view kNotLoadedStatus =
    u"저장 안 됨: 기존 저장본을 아직 읽지 않았습니다. 기존 저장본은 그대로 있습니다.";
inline constexpr std::u16string_view kNotLoadedBox =
    u"기존 텍스트 대치를 아직 읽지 않아 저장하지 않았습니다. 기존 저장본은 그대로 있습니다.\n입력한 내용이 필요하면 "
    u"먼저 복사해 둔 뒤, 이 창을 닫고 텍스트 대치를 다시 열어 주세요.";
inline constexpr std::u16string_view kSaveFailedStatus = u"저장 실패 - 기존 저장본과 입력 내용은 그대로 있습니다.";
inline constexpr std::u16string_view kSaveFailedBox = u"텍스트 대치를 저장하지 못했습니다.\n";

// Action texts a commit's status begins with.
inline constexpr std::u16string_view kActionEdited = u"수정한 내용을";
inline constexpr std::u16string_view kActionNew = u"새 항목을";
inline constexpr std::u16string_view kActionReorder = u"순서를 바꿔";

// Options.
inline constexpr std::u16string_view kTextMatchLabel = u"'연속적인 키입력이 아닌, 약어와 일치하면 텍스트 대치 동작'";
inline constexpr std::u16string_view kIgnoreCaseLabel = u"'대소문자 무시'";
inline constexpr std::u16string_view kOptionNotSaved =
    u"바꾸지 않음: 설정 파일에 저장하지 못했습니다. 이전 설정을 그대로 씁니다.";
inline constexpr std::u16string_view kIgnoreCaseConflictBox =
    u"대소문자 무시 설정에서 충돌하는 약어가 있습니다. 원본 항목은 그대로 두었고, 충돌을 해결할 때까지 해당 약어의 "
    u"자동 대치를 보류합니다(나머지 약어는 그대로 동작).\n\n";

// The damaged-file button.
inline constexpr std::u16string_view kReloadedStatus =
    u"저장 파일을 다시 읽었습니다. 이 창을 닫고 텍스트 대치를 다시 열어 주세요.";
inline constexpr std::u16string_view kReloadedBox =
    u"저장 파일을 다시 읽을 수 있어 그대로 두었습니다.\n이 창을 닫고 텍스트 대치를 다시 열어 주세요.";
inline constexpr std::u16string_view kArchivedStatus = u"손상 파일을 보관했습니다. 이제 저장할 수 있습니다.";
inline constexpr std::u16string_view kArchivedBox = u"원본을 다음 이름으로 보관했습니다:\n";
inline constexpr std::u16string_view kArchiveFailedBox = u"파일을 옮기지 못했습니다.";

// Drag and drop.
inline constexpr std::u16string_view kDropOutside = u"목록 밖에 놓아 순서 변경을 취소했습니다. 원래 순서를 유지합니다.";
inline constexpr std::u16string_view kDraggedMissing = u"옮기려던 항목을 찾을 수 없어 순서를 바꾸지 않았습니다.";
inline constexpr std::u16string_view kSamePlace = u"같은 자리에 놓아 순서가 그대로입니다.";
inline constexpr std::u16string_view kReorderKept =
    u"순서 변경을 취소했습니다. 편집 중인 내용과 원래 순서를 그대로 두었습니다.";
inline constexpr std::u16string_view kReasonEscape = u"Esc";
inline constexpr std::u16string_view kReasonCaptureLost = u"캡처 손실";
inline constexpr std::u16string_view kReasonCancelMode = u"취소";
inline constexpr std::u16string_view kReasonDeactivated = u"창 비활성화";
inline constexpr std::u16string_view kReasonClosing = u"창 닫기";

// The end of the Windows session.
inline constexpr std::u16string_view kBlockReason = u"텍스트 대치 창에 저장하지 않은 편집이 있습니다.";
inline constexpr std::u16string_view kEndSessionStatus =
    u"Windows 종료 전에 저장하지 않은 편집이 있습니다. 저장하거나 버린 뒤 다시 종료하세요.";

// The unsaved-changes prompt.
inline constexpr std::u16string_view kUnsavedNewInstruction = u"새로 입력한 내용이 아직 저장되지 않았습니다.";
inline constexpr std::u16string_view kUnsavedContent =
    u"[저장] 지금 저장하고 계속 · [버리기] 변경을 버리고 계속 · [취소] 하던 편집으로 돌아가기";

[[nodiscard]] std::u16string Number(size_t value);

[[nodiscard]] std::u16string CountLabel(size_t count);
[[nodiscard]] std::u16string HeldStatus(size_t held);
[[nodiscard]] std::u16string MultiSelectionLine(size_t count);
[[nodiscard]] std::u16string MultiSelectionStatus(size_t count);
[[nodiscard]] std::u16string SavedStatus(std::u16string_view action, size_t count, size_t held);
// "'ab' 삭제하고" for one entry, "3개 삭제하고" for several.
[[nodiscard]] std::u16string DeleteAction(std::u16string_view abbreviation, size_t count);
[[nodiscard]] std::u16string OptionStatus(std::u16string_view label, bool on);
[[nodiscard]] std::u16string OptionNotChangedText(std::u16string_view label);
[[nodiscard]] std::u16string UnsavedInstruction(bool editing, std::u16string_view loadedAbbreviation);
// The right part of a list row.
[[nodiscard]] std::u16string RowDescription(std::u16string_view description, bool held);
[[nodiscard]] std::u16string DragStatus(std::u16string_view firstAbbreviation, size_t count);
[[nodiscard]] std::u16string DragImageText(std::u16string_view firstAbbreviation,
                                           std::u16string_view firstDescription,
                                           size_t count);
[[nodiscard]] std::u16string DragCancelledStatus(std::u16string_view reason);
[[nodiscard]] std::u16string ReorderedStatus(size_t moved);

}  // namespace prm::snippets::text
