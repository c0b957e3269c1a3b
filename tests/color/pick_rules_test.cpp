#include "color/pick_rules.h"

#include <gtest/gtest.h>

namespace prm::color {
namespace {

TEST(PickResult, WhatTheMainWindowDoes) {
    struct Row {
        const char* name;
        unsigned flags;
        bool workspaceExists;
        bool copyOnly;
        PickAction action;
    };
    const Row rows[] = {
        {"re-pick taken, workspace open", kPickTaken | kPickFromWorkspace, true, false, PickAction::kHandToWorkspace},
        {"re-pick cancelled restores", kPickFromWorkspace, true, false, PickAction::kHandToWorkspace},
        {"re-pick ignores copy-only", kPickTaken | kPickFromWorkspace, true, true, PickAction::kHandToWorkspace},
        {"re-pick after the workspace went", kPickTaken | kPickFromWorkspace, false, false, PickAction::kNothing},
        {"cancelled", 0, false, false, PickAction::kNothing},
        {"cancelled with copy-only", 0, true, true, PickAction::kNothing},
        {"copy-only copies", kPickTaken, false, true, PickAction::kCopyCode},
        {"copy-only even beside a workspace", kPickTaken, true, true, PickAction::kCopyCode},
        {"loads into the open workspace", kPickTaken, true, false, PickAction::kHandToWorkspace},
        {"opens a workspace", kPickTaken, false, false, PickAction::kOpenWorkspace},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DecidePickAction(row.flags, row.workspaceExists, row.copyOnly), row.action);
    }
}

TEST(Toast, BelowRightOfTheCursorScaled) {
    const ToastPlace at96 = ToastRectangle(100, 200, 96);
    EXPECT_EQ(at96.left, 116);
    EXPECT_EQ(at96.top, 216);
    EXPECT_EQ(at96.width, 220);
    EXPECT_EQ(at96.height, 30);
    const ToastPlace at144 = ToastRectangle(-50, 10, 144);
    EXPECT_EQ(at144.left, -26);
    EXPECT_EQ(at144.top, 34);
    EXPECT_EQ(at144.width, 330);
    EXPECT_EQ(at144.height, 45);
}

}  // namespace
}  // namespace prm::color
