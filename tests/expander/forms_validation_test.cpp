#include <gtest/gtest.h>

#include "expander/abbrev_forms.h"
#include "expander/validation.h"

namespace prm::expander {
namespace {

TEST(AbbrevForms, FormsAndRecognisedInputLine) {
    struct Row {
        const char* name;
        std::u16string abbreviation;
        bool mapping;
        AbbrevForms forms;
        std::u16string line;
    };
    const Row rows[] = {
        {"latin with mapping", u"rk", true, {u"rk", u"rk", u"가", true, true}, u"인식되는 입력: rk 또는 가"},
        {"latin without mapping", u"rk", false, {u"rk", u"rk", u"가", true, false}, u"인식되는 입력: rk (영문 상태)"},
        {"Hangul without mapping",
         u"가나",
         false,
         {u"rksk", u"rksk", u"가나", false, true},
         u"인식되는 입력: 가나 (한글 상태)"},
        {"Hangul with mapping",
         u"가나",
         true,
         {u"rksk", u"rksk", u"가나", true, true},
         u"인식되는 입력: rksk 또는 가나"},
        {"no letters", u"12", true, {u"12", u"12", u"12", true, true}, u"인식되는 입력: 12 (영문·한글 상태 모두)"},
        {"Hangul without keys",
         u"가\u318D",
         true,
         {u"", u"", u"가\u318D", false, true},
         u"인식되는 입력: 가\u318D (한글 상태)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const AbbrevForms forms = ComputeAbbrevForms(row.abbreviation, row.mapping);
        EXPECT_EQ(forms, row.forms);
        EXPECT_EQ(RecognisedInputText(forms), row.line);
    }
    EXPECT_EQ(RecognisedInputText(AbbrevForms{}), u"");

    EXPECT_EQ(AbbreviationInputLine(u"가\u318D", true),
              u"한글 대응: 두벌식 키로 칠 수 없는 글자가 있어 한/영 대응을 쓸 수 없습니다.");
    EXPECT_EQ(AbbreviationInputLine(u"가\u318D", false), u"인식되는 입력: 가\u318D (한글 상태)");
    EXPECT_EQ(AbbreviationInputLine(u"rk", true), u"인식되는 입력: rk 또는 가");
}

TEST(ValidateSnippet, ReportsTheFirstBrokenRuleWithItsFieldAndText) {
    struct Row {
        const char* name;
        Snippet snippet;
        SnippetField field;
        std::u16string message;
    };
    const std::u16string body = u"본문";
    const Row rows[] = {
        {"valid", Snippet(u"ab", body), SnippetField::None, u""},
        {"valid symbols first", Snippet(u"@#", body), SnippetField::None, u""},
        {"valid at 64 units", Snippet(std::u16string(64, u'a'), body), SnippetField::None, u""},
        {"empty abbreviation", Snippet(u"", body), SnippetField::Abbreviation, u"저장하지 않음: 약어를 입력하세요."},
        {"65 units", Snippet(std::u16string(65, u'a'), body), SnippetField::Abbreviation,
         u"저장하지 않음: 약어는 64자 이하로 입력하세요."},
        {"space", Snippet(u"a b", body), SnippetField::Abbreviation,
         u"저장하지 않음: 약어에는 공백·줄바꿈·제어 문자를 넣을 수 없습니다."},
        {"ideographic space", Snippet(u"가\u3000나", body), SnippetField::Abbreviation,
         u"저장하지 않음: 약어에는 공백·줄바꿈·제어 문자를 넣을 수 없습니다."},
        {"no-break space", Snippet(u"a\u00A0b", body), SnippetField::Abbreviation,
         u"저장하지 않음: 약어에는 공백·줄바꿈·제어 문자를 넣을 수 없습니다."},
        {"DEL", Snippet(u"a\u007Fb", body), SnippetField::Abbreviation,
         u"저장하지 않음: 약어에는 공백·줄바꿈·제어 문자를 넣을 수 없습니다."},
        {"NUL", Snippet(std::u16string{u'a', 0, u'b'}, body), SnippetField::Abbreviation,
         u"저장하지 않음: 약어에는 공백·줄바꿈·제어 문자를 넣을 수 없습니다."},
        {"one letter", Snippet(u"a", body), SnippetField::Abbreviation,
         u"저장하지 않음: 약어는 두 글자 이상이어야 합니다."},
        {"one emoji of two units", Snippet(u"\U0001F600", body), SnippetField::Abbreviation,
         u"저장하지 않음: 약어는 두 글자 이상이어야 합니다."},
        {"two emoji", Snippet(u"\U0001F600\U0001F601", body), SnippetField::None, u""},
        {"mapping on a Hangul abbreviation without keys", Snippet(u"가\u318D", body, u"", true),
         SnippetField::KoreanMapping,
         u"저장하지 않음: 약어에 두벌식 키로 칠 수 없는 글자가 있어 한/영 대응을 켤 수 없습니다."},
        {"same abbreviation without mapping", Snippet(u"가\u318D", body, u"", false), SnippetField::None, u""},
        {"description of 201 units", Snippet(u"ab", body, std::u16string(201, u'd')), SnippetField::Description,
         u"저장하지 않음: 설명은 200자 이하의 한 줄로 입력하세요."},
        {"description of 200 units", Snippet(u"ab", body, std::u16string(200, u'd')), SnippetField::None, u""},
        {"empty body", Snippet(u"ab", u""), SnippetField::Body, u"저장하지 않음: 본문을 입력하세요."},
        {"body at the reading limit", Snippet(u"ab", std::u16string(4194304, u'b')), SnippetField::None, u""},
        {"body above the reading limit", Snippet(u"ab", std::u16string(4194305, u'b')), SnippetField::Body,
         u"저장하지 않음: 본문은 4194304자 이하로 입력하세요."},
        {"abbreviation is checked before the body", Snippet(u"a", u""), SnippetField::Abbreviation,
         u"저장하지 않음: 약어는 두 글자 이상이어야 합니다."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Snippet snippet = row.snippet;
        const SnippetValidation result = ValidateSnippet(snippet);
        EXPECT_EQ(result.ok, row.field == SnippetField::None);
        EXPECT_EQ(result.field, row.field);
        EXPECT_EQ(result.message, row.message);
    }
}

TEST(ValidateSnippet, DescriptionBecomesOneLineEvenWhenRefused) {
    Snippet snippet(u"a", u"b", u"one\r\ntwo\tthree");
    EXPECT_FALSE(ValidateSnippet(snippet).ok);
    EXPECT_EQ(snippet.description, u"one  two three");
}

}  // namespace
}  // namespace prm::expander
