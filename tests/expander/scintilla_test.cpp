// Replacement in Scintilla editors: the body goes through a block in the editor's process in the document's
// code page, in one undoable step, and a body the code page cannot hold is never written as "?".
#include <gtest/gtest.h>

#include "expander/fake_system.h"

namespace prm::expander::testing {
namespace {

constexpr WindowId kEditor = 1;

class ScintillaFlow : public ::testing::Test {
protected:
    void SetUp() override {
        system.AddField(kEditor, u"Scintilla");
        system.Focus(kEditor);
        system.InstallSnippets({Snippet(u"abc", u"x\ny"), Snippet(u"sig", u"Kind regards"),
                                Snippet(u"kor", u"고맙습니다"), Snippet(u"ko2", u"고마워\n요")});
    }
    FakeField& Editor() { return system.Field(kEditor); }

    FakeSystem system;
};

TEST_F(ScintillaFlow, BodiesArriveInTheDocumentsLineEndingsAndCodePage) {
    struct Case {
        const char* name;
        int64_t codePage;
        int64_t eolMode;
        std::u16string typed;
        std::u16string expected;
    } const cases[] = {
        {"UTF-8, CR LF", 65001, 0, u"say abc", u"say x\r\ny"},
        {"UTF-8, CR", 65001, 1, u"say abc", u"say x\ry"},
        {"UTF-8, LF", 65001, 2, u"say abc", u"say x\ny"},
        {"UTF-8, Hangul body", 65001, 2, u"kor", u"고맙습니다"},
        {"Latin-1 page, ASCII body", 1252, 0, u"sig", u"Kind regards"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Editor().text.clear();
        Editor().caret = 0;
        Editor().replaceCalls = 0;
        Editor().codePage = row.codePage;
        Editor().eolMode = row.eolMode;
        system.Type(row.typed);
        system.RunWorker();
        EXPECT_EQ(Editor().text, row.expected);
        EXPECT_EQ(Editor().replaceCalls, 1) << "one undoable step";
        EXPECT_TRUE(system.remoteReleased);
        EXPECT_TRUE(std::all_of(system.remoteBytes.begin(), system.remoteBytes.end(), [](uint8_t b) { return b == 0; }))
            << "the block in the editor's process is wiped before it is released";
        EXPECT_FALSE(system.monitor().Holding());
        system.Type(u" ");  // ends the word so the next row starts afresh
    }
}

TEST_F(ScintillaFlow, ABodyTheCodePageCannotHoldIsTypedNeverWrittenAsQuestionMarks) {
    Editor().codePage = 1252;
    system.Type(u"kor");
    system.RunWorker();
    EXPECT_EQ(Editor().text, u"고맙습니다") << "typed as Unicode keys instead";
    EXPECT_EQ(Editor().replaceCalls, 0);
}

TEST_F(ScintillaFlow, AMultiLineBodyTheCodePageCannotHoldLeavesTheTextAsTyped) {
    Editor().codePage = 1252;
    system.Type(u"ko2");
    system.RunWorker();
    EXPECT_EQ(Editor().text, u"ko2");
    EXPECT_FALSE(system.monitor().Holding());
}

TEST_F(ScintillaFlow, AReadOnlyEditorIsADefinitiveNo) {
    Editor().editorReadOnly = true;
    system.Type(u"sig");
    system.RunWorker();
    EXPECT_EQ(Editor().text, u"sig") << "nothing typed blindly into a read-only editor; the g comes back";
}

TEST_F(ScintillaFlow, AnEditorThatDoesNotAnswerGetsASingleLineBodyTyped) {
    Editor().editorAnswers = false;
    system.Type(u"sig");
    system.RunWorker();
    EXPECT_EQ(Editor().text, u"Kind regards");
    system.Type(u" abc");
    system.RunWorker();
    EXPECT_EQ(Editor().text, u"Kind regards abc") << "a multi-line body is never typed where the text cannot be seen";
}

}  // namespace
}  // namespace prm::expander::testing
