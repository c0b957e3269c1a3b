#include "app/tray_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace prm::app {
namespace {

TEST(TrayMenu, ItemsInOrderWithTheSeparatorBeforeExit) {
    struct Expected {
        TrayCommand command;
        unsigned id;
        std::u16string_view text;
    };
    const Expected expected[] = {
        {TrayCommand::kPalette, 1, u"기호판(&S)"},
        {TrayCommand::kPicker, 2, u"색상 추출(&C)"},
        {TrayCommand::kColorWorkspace, 3, u"색상 작업창(&W)"},
        {TrayCommand::kSnippets, 4, u"텍스트 대치(&T)"},
        {TrayCommand::kMiniTools, 5, u"미니 기능 모음(&M)"},
        {TrayCommand::kSettings, 6, u"설정(&O)"},
        {TrayCommand::kHelp, 8, u"도움말(&H)"},
        {TrayCommand::kNone, 0, u""},
        {TrayCommand::kExit, 7, u"종료(&X)"},
    };
    const auto items = TrayMenuItems();
    ASSERT_EQ(items.size(), std::size(expected));
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].command, expected[i].command);
        EXPECT_EQ(static_cast<unsigned>(items[i].command), expected[i].id);
        EXPECT_EQ(items[i].text, expected[i].text);
    }
    EXPECT_EQ(kDefaultTrayCommand, TrayCommand::kPalette);
}

TEST(TrayMenu, IdsOutsideTheMenuMeanNothing) {
    EXPECT_EQ(TrayCommandFromId(0), TrayCommand::kNone);
    EXPECT_EQ(TrayCommandFromId(9), TrayCommand::kNone);
    EXPECT_EQ(TrayCommandFromId(static_cast<uintptr_t>(-1)), TrayCommand::kNone);
    for (uintptr_t id = 1; id <= 8; ++id) {
        EXPECT_EQ(static_cast<uintptr_t>(TrayCommandFromId(id)), id);
    }
}

class RecordingTargets : public TrayTargets {
public:
    void OpenPalette() override { calls.push_back("palette"); }
    void StartColorPicker() override { calls.push_back("picker"); }
    bool ColorPickerRunning() override { return pickerRunning; }
    void OpenColorWorkspaceAtPoint(ScreenPoint point) override {
        calls.push_back("workspace");
        workspacePoint = point;
    }
    void OpenSnippetManager() override { calls.push_back("snippets"); }
    void OpenMiniTools() override { calls.push_back("mini"); }
    void OpenSettings() override { calls.push_back("settings"); }
    void OpenHelp() override { calls.push_back("help"); }
    bool SnippetManagerMayClose() override {
        calls.push_back("may close?");
        return managerAgrees;
    }
    void DestroyMainWindow() override { calls.push_back("destroy"); }

    bool pickerRunning = false;
    bool managerAgrees = true;
    ScreenPoint workspacePoint{};
    std::vector<std::string> calls;
};

TEST(DispatchTrayCommand, EachItemReachesItsTool) {
    struct Row {
        TrayCommand command;
        std::vector<std::string> calls;
    };
    const Row rows[] = {
        {TrayCommand::kPalette, {"palette"}},
        {TrayCommand::kPicker, {"picker"}},
        {TrayCommand::kColorWorkspace, {"workspace"}},
        {TrayCommand::kSnippets, {"snippets"}},
        {TrayCommand::kMiniTools, {"mini"}},
        {TrayCommand::kSettings, {"settings"}},
        {TrayCommand::kHelp, {"help"}},
        {TrayCommand::kExit, {"may close?", "destroy"}},
        {TrayCommand::kNone, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<unsigned>(row.command));
        RecordingTargets targets;
        DispatchTrayCommand(row.command, {-30, 700}, targets);
        EXPECT_EQ(targets.calls, row.calls);
    }
}

TEST(DispatchTrayCommand, WorkspaceOpensAtTheMenuPointButNotWhileThePickerRuns) {
    RecordingTargets targets;
    DispatchTrayCommand(TrayCommand::kColorWorkspace, {-30, 700}, targets);
    EXPECT_EQ(targets.workspacePoint.x, -30);
    EXPECT_EQ(targets.workspacePoint.y, 700);

    RecordingTargets picking;
    picking.pickerRunning = true;
    DispatchTrayCommand(TrayCommand::kColorWorkspace, {10, 10}, picking);
    EXPECT_TRUE(picking.calls.empty());
}

TEST(DispatchTrayCommand, ExitIsCancelledWhenTheSnippetManagerRefuses) {
    RecordingTargets targets;
    targets.managerAgrees = false;
    DispatchTrayCommand(TrayCommand::kExit, {}, targets);
    EXPECT_EQ(targets.calls, std::vector<std::string>{"may close?"});
}

}  // namespace
}  // namespace prm::app
