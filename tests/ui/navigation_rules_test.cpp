#include "ui/navigation_rules.h"

#include <gtest/gtest.h>

namespace prm::ui {
namespace {

TEST(DecideTabKey, MultilineEditsGiveTabToNavigationAndCtrlTabToText) {
    struct Row {
        const char* name;
        TabKeyContext context;
        TabAction expected;
    };
    // Fields: tab key-down, multiline edit, read-only, Ctrl, Shift.
    const Row rows[] = {
        {"Tab moves on", {true, true, false, false, false}, TabAction::kFocusNext},
        {"Shift+Tab moves back", {true, true, false, false, true}, TabAction::kFocusPrevious},
        {"Ctrl+Tab types a tab", {true, true, false, true, false}, TabAction::kInsertTab},
        {"Ctrl+Shift+Tab types a tab too", {true, true, false, true, true}, TabAction::kInsertTab},
        {"Ctrl+Tab in a read-only edit does nothing", {true, true, true, true, false}, TabAction::kSwallow},
        {"Tab in a read-only edit still moves on", {true, true, true, false, false}, TabAction::kFocusNext},
        {"Tab in a single-line edit is the dialog manager's",
         {true, false, false, false, false},
         TabAction::kNotHandled},
        {"Ctrl+Tab outside a multiline edit is the dialog manager's",
         {true, false, false, true, false},
         TabAction::kNotHandled},
        {"another key in a multiline edit", {false, true, false, true, false}, TabAction::kNotHandled},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DecideTabKey(row.context), row.expected);
    }
}

TEST(LocalHotkeyMatches, NeedsTheKeyDownWithExactlyTheWantedModifiers) {
    constexpr unsigned kT = 'T';
    struct Row {
        const char* name;
        bool keyDown;
        uintptr_t pressed;
        unsigned held;
        unsigned wantedModifiers;
        unsigned wantedKey;
        bool expected;
    };
    const Row rows[] = {
        {"Ctrl+T", true, kT, kModCtrl, kModCtrl, kT, true},
        {"no modifiers wanted, none held", true, kT, 0, 0, kT, true},
        {"Ctrl+Shift+T does not match Ctrl+T", true, kT, kModCtrl | kModShift, kModCtrl, kT, false},
        {"T alone does not match Ctrl+T", true, kT, 0, kModCtrl, kT, false},
        {"other key", true, 'U', kModCtrl, kModCtrl, kT, false},
        {"key-up", false, kT, kModCtrl, kModCtrl, kT, false},
        {"no key configured", true, 0, 0, 0, 0, false},
        {"bits above the low four are ignored", true, kT, kModWin | kModAlt, 0x4000 | kModWin | kModAlt, kT, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(LocalHotkeyMatches(row.keyDown, row.pressed, row.held, row.wantedModifiers, row.wantedKey),
                  row.expected);
    }
}

}  // namespace
}  // namespace prm::ui
