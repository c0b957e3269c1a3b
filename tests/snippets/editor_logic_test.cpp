#include "snippets/editor_logic.h"

#include <gtest/gtest.h>

#include "snippets/manager_texts.h"

namespace prm::snippets {
namespace {

TEST(EditorIsDirty, ComparesAgainstTheLoadedEntryOrTheEmptyNewOne) {
    const EditorValues loaded(u"ab", u"body", u"desc", false);
    struct Row {
        const char* name;
        bool multiSelect;
        bool editing;
        EditorValues fields;
        bool dirty;
    };
    const Row rows[] = {
        {"unchanged entry", false, true, loaded, false},
        {"abbreviation changed", false, true, EditorValues(u"abc", u"body", u"desc", false), true},
        {"body changed", false, true, EditorValues(u"ab", u"body ", u"desc", false), true},
        {"description changed", false, true, EditorValues(u"ab", u"body", u"", false), true},
        {"mapping changed", false, true, EditorValues(u"ab", u"body", u"desc", true), true},
        {"multi-selection never", true, true, EditorValues(u"zz", u"", u"", true), false},
        {"new entry, empty", false, false, EditorValues(), false},
        {"new entry, only the mapping box", false, false, EditorValues(u"", u"", u"", true), false},
        {"new entry, a description", false, false, EditorValues(u"", u"", u"x", false), true},
        {"new entry, a body", false, false, EditorValues(u"", u"\n", u"", false), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(EditorIsDirty(row.multiSelect, row.editing, row.fields, loaded), row.dirty);
    }
}

TEST(AutoMappingCheck, FollowsTheFirstCharacterUntilTheUserClicks) {
    EXPECT_EQ(AutoMappingCheck(true, false, false, false, u"@"), std::optional<bool>(true));
    EXPECT_EQ(AutoMappingCheck(true, false, false, false, u"#메일"), std::optional<bool>(true));
    EXPECT_EQ(AutoMappingCheck(true, false, false, false, u"a@"), std::optional<bool>(false));
    EXPECT_EQ(AutoMappingCheck(true, false, false, false, u""), std::optional<bool>(false));
    // The user unchecked the box after "@" checked it: further typing leaves it alone.
    EXPECT_EQ(AutoMappingCheck(true, false, false, true, u"@ad"), std::nullopt);
    EXPECT_EQ(AutoMappingCheck(false, false, false, false, u"@ad"), std::nullopt);
    EXPECT_EQ(AutoMappingCheck(true, true, false, false, u"@ad"), std::nullopt);
    EXPECT_EQ(AutoMappingCheck(true, false, true, false, u"@ad"), std::nullopt);
}

TEST(EntryIds, NumberedInOrderAndFoundByValue) {
    const std::vector<uint64_t> ids = NumberEntries(3);
    EXPECT_EQ(ids, (std::vector<uint64_t>{1, 2, 3}));
    EXPECT_EQ(IndexOfId(ids, 3), std::optional<size_t>(2));
    EXPECT_EQ(IndexOfId(ids, 4), std::nullopt);
    EXPECT_TRUE(NumberEntries(0).empty());
}

TEST(EndSession, OnlyADirtyEditorRefusesAndNeverACriticalEnd) {
    EXPECT_EQ(DecideEndSession(false, true), EndSessionAnswer::kBlock);
    EXPECT_EQ(DecideEndSession(true, true), EndSessionAnswer::kAllow);
    EXPECT_EQ(DecideEndSession(false, false), EndSessionAnswer::kAllow);
}

TEST(ManagerTexts, ComposedStatuses) {
    EXPECT_EQ(text::SavedStatus(text::kActionNew, 3, 0), u"새 항목을 저장됨: 3개, 바로 적용했습니다.");
    EXPECT_EQ(text::SavedStatus(text::DeleteAction(u"ab", 1), 0, 0),
              u"'ab' 삭제하고 저장됨: 0개, 바로 적용했습니다. (등록된 약어가 없어 입력 감지를 쉽니다)");
    EXPECT_EQ(text::SavedStatus(text::DeleteAction(u"", 2), 5, 2),
              u"2개 삭제하고 저장됨: 5개, 바로 적용했습니다. (충돌로 자동 대치 보류 중인 약어 2개)");
    EXPECT_EQ(text::DragStatus(u"ㄱㅅ", 1), u"'ㄱㅅ'을(를) 옮기는 중 - 놓을 곳에서 단추를 떼세요 (Esc: 취소)");
    EXPECT_EQ(text::DragStatus(u"ㄱㅅ", 2), u"선택한 2개를 옮기는 중 - 놓을 곳에서 단추를 떼세요 (Esc: 취소)");
    EXPECT_EQ(text::DragImageText(u"ab", u"", 1), u"  ↕ ab");
    EXPECT_EQ(text::DragImageText(u"ab", u"메모", 3), u"  ↕ ab  |  메모  외 2개");
    EXPECT_EQ(text::DragCancelledStatus(text::kReasonCaptureLost),
              u"순서 변경을 취소했습니다 (캡처 손실). 원래 순서를 유지합니다.");
    EXPECT_EQ(text::OptionStatus(text::kIgnoreCaseLabel, true), u"'대소문자 무시' 옵션을 켰습니다. 바로 적용했습니다.");
    EXPECT_EQ(text::UnsavedInstruction(true, u"ab"), u"'ab' 항목에 저장하지 않은 변경이 있습니다.");
    EXPECT_EQ(text::UnsavedInstruction(false, u""), u"새로 입력한 내용이 아직 저장되지 않았습니다.");
    EXPECT_EQ(text::RowDescription(u"메모", true), u"[충돌·대치 보류] 메모");
    EXPECT_EQ(text::MultiSelectionLine(2), u"여러 항목 선택 중 (2개) - 편집하려면 하나만 고르세요");
}

}  // namespace
}  // namespace prm::snippets
