#include "hotkeys/key_names.h"

#include <gtest/gtest.h>

#include "hotkeys/fake_hotkey_platform.h"

namespace prm::hotkeys {
namespace {

TEST(KeyComboText, FixedNamesModifierOrderAndFallback) {
    test::FakeHotkeyPlatform names;
    names.keyNames[0xBA] = u"세미콜론";  // a system name is used unchanged
    names.keyNames['D'] = u"never asked";
    struct Row {
        uint32_t mods;
        uint32_t vk;
        std::u16string text;
    };
    const Row rows[] = {
        {3, 0x44, u"Ctrl+Alt+D"},
        {1, 0x2C, u"Alt+PrtSc"},
        {6, 0x7B, u"Ctrl+Shift+F12"},
        {0, 0x13, u"Pause"},
        {9, 0x4B, u"Alt+Win+K"},
        {15, '7', u"Ctrl+Alt+Shift+Win+7"},
        {2, 0xAD, u"Ctrl+음소거 키"},
        {0, 0x03, u"Break"},
        {0, 0x15, u"한/영"},
        {0, 0x19, u"한자"},
        {0, 0x21, u"Page Up"},
        {0, 0x22, u"Page Down"},
        {0, 0x23, u"End"},
        {0, 0x24, u"Home"},
        {0, 0x25, u"←"},
        {0, 0x26, u"↑"},
        {0, 0x27, u"→"},
        {0, 0x28, u"↓"},
        {0, 0x2D, u"Insert"},
        {0, 0x2E, u"Delete"},
        {0, 0x70, u"F1"},
        {0, 0x79, u"F10"},
        {0, 0x87, u"F24"},
        {0, 0x91, u"Scroll Lock"},
        {0, 0xBA, u"세미콜론"},
        {0, 0x07, u"VK07"},
        {4, 0xE9, u"Shift+VKE9"},
        {2, 0, u"없음"},
        {0, 0, u"없음"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.vk);
        EXPECT_EQ(KeyComboText(row.mods, row.vk, names), row.text);
    }
}

TEST(ModifierBitOfKey, EachModifierKeyAndNothingElse) {
    for (uint32_t vk : {0x10u, 0xA0u, 0xA1u})
        EXPECT_EQ(ModifierBitOfKey(vk), 4u);
    for (uint32_t vk : {0x11u, 0xA2u, 0xA3u})
        EXPECT_EQ(ModifierBitOfKey(vk), 2u);
    for (uint32_t vk : {0x12u, 0xA4u, 0xA5u})
        EXPECT_EQ(ModifierBitOfKey(vk), 1u);
    for (uint32_t vk : {0x5Bu, 0x5Cu})
        EXPECT_EQ(ModifierBitOfKey(vk), 8u);
    for (uint32_t vk : {0x14u, 0x44u, 0x5Du, 0x1Bu})
        EXPECT_EQ(ModifierBitOfKey(vk), 0u);
}

}  // namespace
}  // namespace prm::hotkeys
