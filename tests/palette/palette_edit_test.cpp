#include "palette/palette_edit.h"

#include <gtest/gtest.h>

#include "palette/palette_defaults.h"
#include "palette/palette_payload.h"
#include "palette_print.h"

namespace prm::palette {
namespace {

// A palette with one archived category, and a saver whose answer the test sets.
class PaletteEditTest : public ::testing::Test {
protected:
    PaletteEditTest() {
        state.data = MakeDefaultPalette();
        state.data.categories.push_back(
            {u"legacy-Word", u"Word", true, true, {PaletteItem::Text(u"감사합니다"), PaletteItem::Blank()}});
        state.loaded = true;
    }

    PaletteSaver Saver() {
        return [this] {
            ++saves;
            return saveSucceeds;
        };
    }

    PaletteState state;
    bool saveSucceeds = true;
    int saves = 0;
};

TEST_F(PaletteEditTest, AddingPastTheEndExtendsWithBlanksAndAFailedSaveShrinksBack) {
    const PaletteData before = state.data;
    // Three cells after the last of the 53 symbols: the category grows by three, two of them blank.
    saveSucceeds = false;
    EXPECT_EQ(SetPaletteCell(state, 0, 55, u"♣", Saver()), EditResult::kRolledBack);
    EXPECT_EQ(state.data, before);

    saveSucceeds = true;
    EXPECT_EQ(SetPaletteCell(state, 0, 55, u"♣", Saver()), EditResult::kSaved);
    const auto& items = state.data.categories[0].items;
    ASSERT_EQ(items.size(), 56u);
    EXPECT_EQ(items[53], PaletteItem::Blank());
    EXPECT_EQ(items[54], PaletteItem::Blank());
    EXPECT_EQ(items[55], PaletteItem::Text(u"♣"));
    EXPECT_EQ(saves, 2);
}

TEST_F(PaletteEditTest, TextsAreKeptExactlyAndDeletingLeavesABlankInPlace) {
    ASSERT_EQ(SetPaletteCell(state, 0, 1, u" → ", Saver()), EditResult::kSaved);
    EXPECT_EQ(state.data.categories[0].items[1], PaletteItem::Text(u" → "));

    ASSERT_EQ(SetPaletteCell(state, 0, 1, std::nullopt, Saver()), EditResult::kSaved);
    EXPECT_EQ(state.data.categories[0].items[1], PaletteItem::Blank());
    EXPECT_EQ(state.data.categories[0].items.size(), 53u) << "later cells do not move";
    EXPECT_EQ(state.data.categories[0].items[2], PaletteItem::Text(u"●"));

    saveSucceeds = false;
    const PaletteData before = state.data;
    EXPECT_EQ(SetPaletteCell(state, 0, 2, std::nullopt, Saver()), EditResult::kRolledBack);
    EXPECT_EQ(state.data, before) << "a failed delete puts the item back";
}

TEST_F(PaletteEditTest, TextsTheReaderWouldRefuseAreNotStored) {
    const std::u16string longest(kMaxItemTextUnits, u'가');
    EXPECT_EQ(SetPaletteCell(state, 6, 0, longest + u"가", Saver()), EditResult::kRefused);
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(state.data.categories[6].items.empty());
    EXPECT_EQ(SetPaletteCell(state, 0, kMaxItemsPerCategory, u"x", Saver()), EditResult::kRefused);
    EXPECT_EQ(SetPaletteCell(state, 99, 0, u"x", Saver()), EditResult::kRefused);

    ASSERT_EQ(SetPaletteCell(state, 6, 0, longest, Saver()), EditResult::kSaved);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(SerializePalette(state.data, bytes));
    PaletteData reread;
    ASSERT_TRUE(ParsePalette(bytes, reread));
    EXPECT_EQ(reread, state.data);
}

TEST_F(PaletteEditTest, ViewSwitchFlipsAndFlipsBackOnFailure) {
    ASSERT_EQ(ToggleListView(state, 0, Saver()), EditResult::kSaved);
    EXPECT_TRUE(state.data.categories[0].listView);
    saveSucceeds = false;
    EXPECT_EQ(ToggleListView(state, 0, Saver()), EditResult::kRolledBack);
    EXPECT_TRUE(state.data.categories[0].listView);
}

TEST_F(PaletteEditTest, CategoryNamesAreTrimmedAndCutWithoutSplittingAPair) {
    struct Row {
        const char* name;
        std::u16string typed;
        std::u16string expected;
    };
    const std::u16string forty(40, u'가');
    const std::u16string pair = u"\U0001F600";
    const Row rows[] = {
        {"two spaces each side", u"  자주 쓰는 말  ", u"자주 쓰는 말"},
        {"tabs, line breaks and ideographic spaces", u"\t\u3000이름\r\n", u"이름"},
        {"inner spaces stay", u"가 나", u"가 나"},
        {"fifty cut to forty", forty + std::u16string(10, u'나'), forty},
        {"pair across the cut", std::u16string(39, u'가') + pair, std::u16string(39, u'가')},
        {"pair inside the limit", std::u16string(38, u'가') + pair + u"x", std::u16string(38, u'가') + pair},
        {"spaces only", u"   ", u""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CleanCategoryName(row.typed), row.expected);
    }
}

TEST_F(PaletteEditTest, RenamingKeepsContentsAndRefusesToEmptyAFilledCategory) {
    ASSERT_EQ(RenamePaletteCategory(state, 6, u"  내 분류  ", Saver()), EditResult::kSaved);
    EXPECT_EQ(state.data.categories[6].name, u"내 분류");

    // An empty category may lose its name again.
    ASSERT_EQ(RenamePaletteCategory(state, 6, u" ", Saver()), EditResult::kSaved);
    EXPECT_EQ(state.data.categories[6].name, u"");

    const int before = saves;
    EXPECT_EQ(RenamePaletteCategory(state, 0, u"", Saver()), EditResult::kRefused);
    EXPECT_EQ(state.data.categories[0].name, u"기호");
    EXPECT_EQ(saves, before) << "a refused name is never saved";

    saveSucceeds = false;
    EXPECT_EQ(RenamePaletteCategory(state, 0, u"새 이름", Saver()), EditResult::kRolledBack);
    EXPECT_EQ(state.data.categories[0].name, u"기호");
}

TEST_F(PaletteEditTest, ImportTakesCellsViewAndMissingNameAndRestoresAllOnFailure) {
    const PaletteData before = state.data;
    saveSucceeds = false;
    EXPECT_EQ(ImportArchived(state, 6, 8, Saver()), EditResult::kRolledBack);
    EXPECT_EQ(state.data, before);

    saveSucceeds = true;
    ASSERT_EQ(ImportArchived(state, 6, 8, Saver()), EditResult::kSaved);
    EXPECT_EQ(state.data.categories[6].name, u"Word");
    EXPECT_TRUE(state.data.categories[6].listView);
    EXPECT_EQ(state.data.categories[6].items, state.data.categories[8].items);
    EXPECT_EQ(state.data.categories[6].id, u"user1");
    EXPECT_EQ(state.data.categories[8], before.categories[8]) << "the archived source stays";

    // A named target keeps its name; only archived categories are sources.
    ASSERT_EQ(ImportArchived(state, 0, 8, Saver()), EditResult::kSaved);
    EXPECT_EQ(state.data.categories[0].name, u"기호");
    EXPECT_EQ(ImportArchived(state, 1, 0, Saver()), EditResult::kRefused);
    EXPECT_EQ(PresentItemCount(state.data.categories[8]), 1);
}

// Old and damaged files can carry more categories than a file holds; the way out keeps every fixed category and as
// many archived ones as fit, dropping empty ones first, and the result serializes again.
TEST(PaletteOverLimitTest, DropsEmptyArchivedCategoriesFirstThenFromTheEnd) {
    const auto archived = [](int number, bool filled) {
        const std::u16string name = u"old" + std::u16string(1, static_cast<char16_t>(u'A' + number % 26)) +
                                    std::u16string(1, static_cast<char16_t>(u'a' + number / 26));
        return PaletteCategory{u"legacy-" + name, name, false, true,
                               filled ? std::vector<PaletteItem>{PaletteItem::Text(name)} : std::vector<PaletteItem>{}};
    };
    struct Row {
        const char* name;
        int filled;
        int empty;
        size_t dropped;
    };
    const Row rows[] = {
        {"exactly at the limit", 56, 0, 0},
        {"one over, an empty one goes", 55, 2, 1},
        {"over with no empty ones, the last go", 60, 0, 4},
        {"more over than empty ones", 58, 2, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PaletteData palette = MakeDefaultPalette();
        palette.categories[6] = {u"slot7", u"", false, false, {}};  // an empty fixed category stays
        for (int i = 0; i < row.filled + row.empty; ++i) {
            // The empty ones sit between filled ones, so "first" and "from the end" differ.
            palette.categories.push_back(archived(i, i % 3 != 1 || i / 3 >= row.empty));
        }
        const PaletteData before = palette;
        EXPECT_EQ(ArchivedCategoriesOverLimit(palette), row.dropped);
        EXPECT_EQ(DropArchivedOverLimit(palette), row.dropped);
        ASSERT_EQ(palette.categories.size(), before.categories.size() - row.dropped);
        EXPECT_EQ(ArchivedCategoriesOverLimit(palette), 0u);
        for (size_t i = 0; i < kFixedCategoryCount; ++i) {
            EXPECT_EQ(palette.categories[i], before.categories[i]);
        }
        // What stays keeps its order, and every empty archived category went before any filled one.
        size_t kept = kFixedCategoryCount;
        int emptyDropped = 0;
        for (size_t i = kFixedCategoryCount; i < before.categories.size(); ++i) {
            if (kept < palette.categories.size() && palette.categories[kept] == before.categories[i]) {
                ++kept;
            } else if (PresentItemCount(before.categories[i]) == 0) {
                ++emptyDropped;
            }
        }
        EXPECT_EQ(kept, palette.categories.size());
        EXPECT_EQ(emptyDropped, std::min(row.empty, static_cast<int>(row.dropped)));
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(SerializePalette(palette, bytes));
    }
}

}  // namespace
}  // namespace prm::palette
