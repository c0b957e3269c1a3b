// Excel's cell editor through a fake UI Automation reading of the cell and the test's clock: what may be erased,
// when the attempt gives up, and that every key the user typed still arrives in order when nothing is replaced.
#include <gtest/gtest.h>

#include "expander/fake_system.h"

namespace prm::expander::testing {
namespace {

constexpr WindowId kCell = 1;  // the in-cell editor, EXCEL6
constexpr WindowId kGrid = 2;  // the grid, EXCEL7: where the focus goes when the user clicks another cell

class ExcelFlow : public ::testing::Test {
protected:
    void SetUp() override {
        for (const auto& [id, className] : {std::pair{kCell, u"EXCEL6"}, std::pair{kGrid, u"EXCEL7"}}) {
            FakeField& field = system.AddField(id, className, 0);
            field.topLevel = 0x5000;
            field.topLevelClass = u"XLMAIN";
            field.threadId = 77;
            field.processId = 88;
        }
        system.Focus(kCell);
        system.InstallSnippets({Snippet(u"abc", u"x\ny"), Snippet(u"@ab", u"at body"), Snippet(u"tb", u"a\tb"),
                                Snippet(u"qz", u"=SUM()")});
        system.excelReader = [this](WindowId, size_t count, int detail) { return Reading(count, detail); };
    }

    // What UI Automation shows of the cell: the editor's text with the caret at its end.
    ExcelEditState Reading(size_t count, int detail) {
        if (onRead) {
            onRead(detail);
        }
        ExcelEditState state;
        if (unreadable || system.ForegroundFocus() != kCell) {
            return state;
        }
        const std::u16string& text = system.Field(kCell).text;
        state.ok = true;
        state.focus = kCell;
        state.textLength = text.size();
        state.beforeLength = text.size();
        state.before = text.substr(text.size() - std::min(count, text.size()));
        state.formulaStart = !text.empty() && std::u16string_view(u"=+-@").find(text[0]) != std::u16string_view::npos;
        state.atStart = !text.empty() && text[0] == u'@';
        if (detail >= 1) {
            state.cellId = cellId;
        }
        if (detail >= 2) {
            state.gridName = u"Grid";
            state.sheetName = u"Sheet1";
            if (++identityReads == moveAtIdentityRead) {
                system.Focus(kGrid);  // the user clicked another cell between the two readings
            }
        }
        return state;
    }

    std::u16string& Cell() { return system.Field(kCell).text; }
    void Fill(std::u16string text) {
        Cell() = std::move(text);
        system.Field(kCell).caret = Cell().size();
    }

    FakeSystem system;
    bool unreadable = false;
    std::u16string cellId = u"R1C1";
    int identityReads = 0;
    int moveAtIdentityRead = 0;
    std::function<void(int)> onRead;
};

TEST_F(ExcelFlow, AnAbbreviationAtTheEndOfTheCellIsReplacedWithAltEnterForALineBreak) {
    Fill(u"say ");
    system.Type(u"abc");
    system.Type(u"d");
    system.RunWorker();
    EXPECT_EQ(Cell(), u"say x\r\nyd");
    EXPECT_FALSE(system.monitor().Holding());
    bool altAroundEnter = false;
    for (const auto& call : system.sent) {
        for (size_t i = 1; i < call.size(); ++i) {
            altAroundEnter |= call[i].vk == kVkReturn && call[i - 1].vk == kVkLMenu && !call[i - 1].up;
        }
    }
    EXPECT_TRUE(altAroundEnter) << "a line break inside the cell is Alt+Enter";
}

TEST_F(ExcelFlow, WhatExcelWouldMisreadIsNeverTypedAndTheKeysArriveAsTyped) {
    struct Row {
        const char* name;
        std::u16string before;
        std::u16string typed;
        std::u16string expected;
    };
    const Row rows[] = {
        {"a formula cell", u"=1+", u"abcde", u"=1+abcde"},
        {"@ab after other text in a cell starting with @", u"@q", u"@abde", u"@q@abde"},
        {"a body with a TAB", u"", u"tbde", u"tbde"},
        {"a formula-looking body for the whole cell", u"", u"qzde", u"qzde"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fill(row.before);
        for (const char16_t unit : row.typed) {
            if (unit == u'@') {
                system.TypeUnicode(u"@");
            } else {
                system.Type(std::u16string(1, unit));
            }
        }
        system.RunWorker();
        EXPECT_EQ(Cell(), row.expected);
        EXPECT_FALSE(system.monitor().Holding());
    }
}

TEST_F(ExcelFlow, AnAtAbbreviationAloneInTheCellIsReplaced) {
    Fill(u"");
    system.TypeUnicode(u"@");
    system.Type(u"ab");
    system.RunWorker();
    EXPECT_EQ(Cell(), u"at body");
}

TEST_F(ExcelFlow, AnotherCellBetweenTheReadingsDropsWhatWasTypedForTheOldOne) {
    for (const int read : {1, 2}) {
        SCOPED_TRACE(read);
        system.Focus(kCell);
        Fill(u"say ");
        identityReads = 0;
        moveAtIdentityRead = read;
        system.Type(u"abc");
        system.Type(u"de");  // typed for this cell while the worker reads it
        system.RunWorker();
        EXPECT_EQ(Cell(), u"say ab") << "nothing typed into the old cell";
        EXPECT_EQ(system.Field(kGrid).text, u"") << "nor the keys meant for it into the new one";
        EXPECT_FALSE(system.monitor().Holding());
    }
}

TEST_F(ExcelFlow, ACellChangedRightBeforeTheKeysStopsThem) {
    Fill(u"say ");
    onRead = [this](int detail) {
        if (detail == 1) {
            cellId = u"R2C1";  // the guard's reading: the selection moved on
        }
    };
    system.Type(u"abc");
    system.RunWorker();
    EXPECT_EQ(Cell(), u"say ab");
    EXPECT_FALSE(system.monitor().Holding());
}

TEST_F(ExcelFlow, TheWaitForAStableCellHasItsLimits) {
    struct Row {
        const char* name;
        uint64_t workerLateMs;  // the worker takes the request this long after the key
        bool identitySlow;      // each identity reading takes 700 ms
        uint64_t spentAtMost;
    };
    const Row rows[] = {
        {"1,500 ms of waiting", 0, false, 1540},
        {"2,500 ms after the key", 1200, false, 1340},
        {"3,000 ms after the key before the identity readings end", 2400, true, 2000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fill(u"say ");
        unreadable = !row.identitySlow;
        onRead = [&](int detail) {
            if (row.identitySlow && detail == 2) {
                system.now += 700;
            }
        };
        system.Type(u"abc");
        system.Type(u"d");
        system.now += row.workerLateMs;
        const uint64_t start = system.now;
        system.RunWorker();
        EXPECT_LE(system.now - start, row.spentAtMost);
        EXPECT_EQ(Cell(), u"say abcd") << "the key goes on, the held one after it";
        EXPECT_FALSE(system.monitor().Holding());
        unreadable = false;
        onRead = nullptr;
    }
}

}  // namespace
}  // namespace prm::expander::testing
