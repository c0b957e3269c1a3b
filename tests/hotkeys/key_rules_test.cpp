#include "hotkeys/key_rules.h"

#include <gtest/gtest.h>

namespace prm::hotkeys {
namespace {

TEST(KeyRules, UnsupportedKeys) {
    for (uint32_t vk : {0u,    0x01u, 0x02u, 0x04u, 0x05u, 0x06u, 0x10u, 0x11u, 0x12u, 0x14u, 0x15u,
                        0x17u, 0x18u, 0x19u, 0x1Cu, 0x1Du, 0x1Eu, 0x1Fu, 0x5Bu, 0x5Cu, 0x5Du, 0x5Fu,
                        0x90u, 0xA0u, 0xA3u, 0xA5u, 0xE5u, 0xE7u, 0xE8u, 0xFFu, 300u}) {
        SCOPED_TRACE(vk);
        EXPECT_TRUE(IsUnsupportedKey(vk));
    }
    for (uint32_t vk : {0x03u, 0x08u, 0x13u, 0x1Bu, 0x2Cu, 0x2Du, 0x44u, 0x60u, 0x70u, 0x87u, 0x91u, 0xA6u, 0xADu,
                        0xB7u, 0xBAu, 0xE2u, 0xFEu}) {
        SCOPED_TRACE(vk);
        EXPECT_FALSE(IsUnsupportedKey(vk));
    }
}

TEST(KeyRules, ReservedCombinations) {
    struct Row {
        const char* name;
        uint32_t mods;
        uint32_t vk;
        bool reserved;
    };
    const Row rows[] = {
        {"F12 alone", 0, 0x7B, true},
        {"Shift+F12", 4, 0x7B, false},
        {"Ctrl+Alt+Delete", 3, 0x2E, true},
        {"Ctrl+Alt+Shift+Delete", 7, 0x2E, true},
        {"Ctrl+Delete", 2, 0x2E, false},
        {"Alt+Esc", 1, 0x1B, true},
        {"Ctrl+Esc", 2, 0x1B, true},
        {"Ctrl+Shift+Esc", 6, 0x1B, true},
        {"Ctrl+Alt+Esc", 3, 0x1B, false},
        {"Alt+Tab", 1, 0x09, true},
        {"Alt+Shift+Tab", 5, 0x09, true},
        {"Ctrl+Tab", 2, 0x09, false},
        {"Alt+F4", 1, 0x73, true},
        {"Ctrl+Alt+F4", 3, 0x73, false},
        {"Win+L", 8, 'L', true},
        {"Win+Shift+Left", 12, 0x25, true},
        {"Win+Shift+S", 12, 'S', true},
        {"Win+5", 8, '5', true},
        {"Win+Space", 8, 0x20, true},
        {"Win+PrtSc", 8, 0x2C, true},
        {"Win+period", 8, 0xBE, true},
        {"Ctrl+Win+L", 10, 'L', false},
        {"Alt+Win+K", 9, 'K', false},
        {"Win+F5", 8, 0x74, false},
        {"Win+Insert", 8, 0x2D, false},
        {"Ctrl+Alt+D", 3, 'D', false},
        {"high bits ignored: F12", 0x4000, 0x7B, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsReservedCombination(row.mods, row.vk), row.reserved);
    }
}

TEST(KeyRules, TypingRulePerFunctionGroup) {
    struct Row {
        const char* name;
        int function;
        uint32_t mods;
        uint32_t vk;
        bool collides;
    };
    const Row rows[] = {
        {"A alone for Search", 5, 0, 'A', true},          {"Shift+A for Search", 5, 4, 'A', true},
        {"F5 alone for Palette", 1, 0, 0x74, false},      {"F5 alone for Mute", 3, 0, 0x74, false},
        {"Shift+F1 for ColorPick", 2, 4, 0x70, false},    {"F24 for ColorWorkspace", 7, 0, 0x87, false},
        {"Insert alone for Topmost", 4, 0, 0x2D, false},  {"Insert alone for Palette", 1, 0, 0x2D, true},
        {"Pause alone for Mute", 3, 0, 0x13, false},      {"Pause alone for ColorWorkspace", 7, 0, 0x13, true},
        {"Break alone for Capture", 6, 0, 0x03, false},   {"Scroll Lock alone for Search", 5, 0, 0x91, false},
        {"volume key alone for Mute", 3, 0, 0xAD, false}, {"media key 0xB7 for Capture", 6, 0, 0xB7, false},
        {"0xB8 alone for Capture", 6, 0, 0xB8, true},     {"Esc alone for Mute", 3, 0, 0x1B, true},
        {"Shift+Esc for Search", 5, 4, 0x1B, true},       {"Ctrl+A for Search", 5, 2, 'A', false},
        {"Alt+A for Palette", 1, 1, 'A', false},          {"Win+A for Palette", 1, 8, 'A', false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CollidesWithTyping(row.function, row.mods, row.vk), row.collides);
    }
}

}  // namespace
}  // namespace prm::hotkeys
