#include "settingsui/settings_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace prm::settingsui {
namespace {

std::map<int, ControlPlace> ById(const SettingsLayout& layout) {
    std::map<int, ControlPlace> places;
    for (const ControlPlace& place : layout.places) {
        places[place.id] = place;
    }
    return places;
}

int Bottom(const ControlPlace& p) {
    return p.y + p.height;
}

TEST(SettingsLayout, ColumnsStackFromTheMeasuredNotesAt96Dpi) {
    const NoteHeights notes{34, 50, 80, 66};
    const SettingsLayout layout = LayoutSettings(96, notes);
    auto p = ById(layout);

    EXPECT_EQ(p[kHotkeyNote].y, 172);
    EXPECT_EQ(p[kHotkeyStatus].y, 172 + 34 + 4);
    ASSERT_EQ(layout.leftSeparators.size(), 1u);
    EXPECT_EQ(layout.leftSeparators[0], 210 + 56);
    EXPECT_EQ(p[kPaletteTitle].y, 266 + 12);
    EXPECT_EQ(p[kAutoCloseNote].y, 266 + 142);
    EXPECT_EQ(p[kRowIds[3].change].y, 266 + 142 + 28);
    EXPECT_EQ(p[kLocalStatus].y, 266 + 142 + 84);
    const int leftEnd = 266 + 142 + 84 + 40;

    ASSERT_EQ(layout.rightSeparators.size(), 2u);
    EXPECT_EQ(layout.rightSeparators[0], 64 + 50 + 8);
    EXPECT_EQ(p[kEnablePassword].y, 122 + 64);
    EXPECT_EQ(p[kChangePassword].y, p[kEnablePassword].y);  // they share the place
    EXPECT_EQ(p[kDisablePassword].x, 696);
    EXPECT_EQ(p[kProtectionNote].height, 80);
    EXPECT_EQ(layout.rightSeparators[1], 186 + 36 + 80 + 8);
    EXPECT_EQ(p[kTrayStart].y, 310 + 38 + 38 + 36 + 66 + 6);
    const int rightEnd = p[kAutostart].y + 32;

    EXPECT_EQ(p[kCloseButton].y, std::max(leftEnd, rightEnd));
    EXPECT_EQ(p[kCloseButton].x, 854);
    EXPECT_EQ(layout.clientHeight, p[kCloseButton].y + 42);
    EXPECT_EQ(layout.clientWidth, 960);
}

TEST(SettingsLayout, NothingOverlapsAndEverythingFitsAtEachDpi) {
    for (int dpi : {96, 120, 144, 192}) {
        SCOPED_TRACE(dpi);
        const NoteHeights notes{dpi * 36 / 96, dpi * 54 / 96, dpi * 90 / 96, dpi * 72 / 96};
        const SettingsLayout layout = LayoutSettings(static_cast<unsigned>(dpi), notes);
        for (const ControlPlace& place : layout.places) {
            EXPECT_LE(place.x + place.width, layout.clientWidth) << place.id;
            EXPECT_LE(Bottom(place), layout.clientHeight) << place.id;
        }
        for (size_t i = 0; i < layout.places.size(); ++i) {
            for (size_t j = i + 1; j < layout.places.size(); ++j) {
                const ControlPlace& a = layout.places[i];
                const ControlPlace& b = layout.places[j];
                if ((a.id == kEnablePassword && b.id == kChangePassword) ||
                    (a.id == kChangePassword && b.id == kEnablePassword)) {
                    continue;  // one of the two is hidden
                }
                const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || Bottom(a) <= b.y || Bottom(b) <= a.y;
                EXPECT_TRUE(apart) << a.id << " overlaps " << b.id;
            }
        }
        // Bars sit in the gaps between sections, not on a control of their column.
        for (int bar : layout.leftSeparators) {
            for (const ControlPlace& place : layout.places) {
                if (place.x < layout.clientWidth / 2) {
                    EXPECT_FALSE(place.y < bar + SeparatorThickness(static_cast<unsigned>(dpi)) && bar < Bottom(place))
                        << place.id;
                }
            }
        }
    }
}

TEST(SettingsLayout, ScalesAndSeparatorThickness) {
    const SettingsLayout layout = LayoutSettings(144, {});
    auto p = ById(layout);
    EXPECT_EQ(layout.clientWidth, 1440);
    EXPECT_EQ(p[kCloseButton].x, 1281);  // MulDiv(854, 144, 96) rounds half up
    EXPECT_EQ(p[kHotkeyNote].y, 258);
    EXPECT_EQ(NoteWidth(kHotkeyNote, 144), 705);
    EXPECT_EQ(NoteWidth(kCopyOnlyNote, 96), 414);
    EXPECT_EQ(NoteWidth(kBackupNote, 96), 434);
    EXPECT_EQ(SeparatorThickness(96), 2);
    EXPECT_EQ(SeparatorThickness(120), 3);  // 2.5 rounds up
    EXPECT_EQ(SeparatorThickness(144), 3);
    EXPECT_EQ(SeparatorThickness(192), 4);
}

}  // namespace
}  // namespace prm::settingsui
