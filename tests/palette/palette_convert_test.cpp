#include "palette/palette_convert.h"

#include <gtest/gtest.h>

#include "palette/palette_defaults.h"
#include "palette/palette_payload.h"
#include "palette_print.h"
#include "support/legacy_files.h"

namespace prm::palette {
namespace {

std::vector<std::u16string> Ids(const PaletteData& palette) {
    std::vector<std::u16string> ids;
    for (const auto& category : palette.categories) {
        ids.push_back(category.id);
    }
    return ids;
}

PaletteCategory Named(std::u16string id, std::u16string name, std::vector<PaletteItem> items = {}) {
    return {std::move(id), std::move(name), false, false, std::move(items)};
}

TEST(PaletteDefaults, FixedCategoriesHaveTheirDocumentedShape) {
    const PaletteData palette = MakeDefaultPalette();
    ASSERT_EQ(palette.categories.size(), kFixedCategoryCount);
    const size_t counts[] = {53, 26, 32, 32, 32, 10, 0, 0};
    for (size_t i = 0; i < kFixedCategoryCount; ++i) {
        EXPECT_EQ(palette.categories[i].id, kFixedCategoryIds[i]);
        EXPECT_EQ(palette.categories[i].items.size(), counts[i]) << i;
        EXPECT_FALSE(palette.categories[i].archived);
    }
    const auto& symbols = palette.categories[0].items;
    EXPECT_EQ(symbols[26].text, u"∴");  // listed twice on purpose
    EXPECT_EQ(symbols[39].text, u"∴");
    EXPECT_EQ(symbols[42].text, u"└─");
    EXPECT_EQ(symbols[52].text, u"⤵");
    EXPECT_EQ(palette.categories[3].items[0].text, u"()");
    EXPECT_FALSE(palette.categories[3].items[26].present);
    EXPECT_TRUE(palette.categories[5].listView);
    EXPECT_TRUE(palette.categories[6].name.empty());
    EXPECT_EQ(MakeDefaultCategory(u"other"), Named(u"other", u""));
}

TEST(NormalizePalette, OrdersFixedCategoriesAndArchivesTheRest) {
    PaletteData palette;
    palette.categories = {
        Named(u"custom", u"내 분류", {PaletteItem::Text(u"a")}),
        Named(u"order", u"순서 바뀜"),
        Named(u"", u"이름만"),
        Named(u"symbol", u"첫 기호"),
        Named(u"symbol", u"둘째 기호"),                // a second live copy of a fixed category is dropped
        {u"user1", u"보관된 user1", false, true, {}},  // archived, so not taken as the fixed one
        Named(u"Symbol2", u"대소문자 다름"),
    };
    NormalizePalette(palette);

    const std::vector<std::u16string> expected = {u"symbol", u"symbol2",       u"math",  u"paren",
                                                  u"order",  u"personal",      u"user1", u"user2",
                                                  u"custom", u"legacy-이름만", u"user1", u"Symbol2"};
    EXPECT_EQ(Ids(palette), expected);
    EXPECT_EQ(palette.categories[0].name, u"첫 기호");
    EXPECT_EQ(palette.categories[4].name, u"순서 바뀜");
    EXPECT_EQ(palette.categories[2], MakeDefaultCategory(u"math"));  // missing: taken from the defaults
    EXPECT_EQ(palette.categories[6], MakeDefaultCategory(u"user1"));
    for (size_t i = 0; i < palette.categories.size(); ++i) {
        EXPECT_EQ(palette.categories[i].archived, i >= kFixedCategoryCount) << i;
    }
    EXPECT_EQ(palette.categories[8].items, std::vector<PaletteItem>{PaletteItem::Text(u"a")});
}

// "legacy-" + a long name would exceed the id limit and make the palette unsaveable; the id is cut instead,
// never between the halves of a surrogate pair.
TEST(NormalizePalette, LegacyIdsStayWithinTheIdLimit) {
    struct Row {
        const char* name;
        std::u16string categoryName;
        size_t expectedUnits;
    };
    const std::u16string pairAtCut = std::u16string(kMaxIdUnits - 8, u'x') + u"😀";  // pair at units 127-128
    const Row rows[] = {
        {"short", u"메모", 9},
        {"long", std::u16string(kMaxNameUnits, u'n'), kMaxIdUnits},
        {"pair across the cut", pairAtCut, kMaxIdUnits - 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PaletteData palette;
        palette.categories = {Named(u"", row.categoryName)};
        NormalizePalette(palette);
        const std::u16string& id = palette.categories.back().id;
        EXPECT_EQ(id.size(), row.expectedUnits);
        EXPECT_EQ(id.substr(0, 7), u"legacy-");
        EXPECT_FALSE(id.back() >= 0xD800 && id.back() <= 0xDBFF);
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(SerializePalette(palette, bytes));
    }
}

TEST(ConvertPreviousPalette, UntouchedPreviousDefaultsBecomeTheCurrentDefaults) {
    PaletteData read;
    ASSERT_TRUE(ParsePalette(prm::test::PreviousPalettePayload(PreviousDefaultCategories()), read));
    EXPECT_EQ(read, MakeDefaultPalette());
}

TEST(ConvertPreviousPalette, KeepsChangedCategoriesArchivedAndDropsEmptyOrDefaultOnes) {
    std::vector<PaletteCategory> previous = PreviousDefaultCategories();
    auto find = [&](std::u16string_view name) -> PaletteCategory& {
        return *std::find_if(previous.begin(), previous.end(), [&](const auto& c) { return c.name == name; });
    };
    find(u"Word").items[1] = PaletteItem::Text(u"확인했어요");
    find(u"Sentence").items.resize(4);  // fewer trailing blanks is still the default
    find(u"Idiom").items.assign(3, PaletteItem::Blank());
    find(u"Personal").items[0] = PaletteItem::Text(u"내 주소");
    find(u"Personal").listView = false;
    previous.push_back(Named(u"", u"Extra", {PaletteItem::Blank(), PaletteItem::Text(u"x")}));
    previous.push_back(Named(u"", u"Empty", {PaletteItem::Blank()}));
    previous.push_back(Named(u"", u"Math", {PaletteItem::Text(u"+")}));  // a later duplicate wins

    const PaletteData palette = ConvertPreviousPalette(previous);
    const std::vector<std::u16string> expected = {u"symbol",   u"symbol2", u"math",  u"paren",       u"order",
                                                  u"personal", u"user1",   u"user2", u"legacy-Word", u"legacy-Extra"};
    ASSERT_EQ(Ids(palette), expected);
    const PaletteCategory& word = palette.categories[8];
    EXPECT_EQ(word.name, u"Word");
    EXPECT_TRUE(word.archived);
    EXPECT_TRUE(word.listView);
    EXPECT_EQ(word.items, find(u"Word").items);
    EXPECT_EQ(palette.categories[5].items[0].text, u"내 주소");
    EXPECT_FALSE(palette.categories[5].listView);
    EXPECT_EQ(palette.categories[5].name, u"개인");
    EXPECT_EQ(palette.categories[2].items, std::vector<PaletteItem>{PaletteItem::Text(u"+")});

    std::vector<PaletteCategory> parsed;
    ASSERT_TRUE(ParsePreviousPalette(prm::test::PreviousPalettePayload(previous), parsed));
    EXPECT_EQ(parsed, previous);
}

TEST(ConvertPreviousPalette, SymbolRepairKeepsWhatTheUserChanged) {
    std::vector<PaletteItem> cells = PreviousDefaultCategories()[0].items;
    cells[0] = PaletteItem::Text(u"내 기호");
    cells[44] = PaletteItem::Text(u"↱  ");  // edited: no longer the padded piece
    cells[55] = PaletteItem::Text(u"뒤");   // ends the run of single spaces after "⤵ "
    const PaletteData palette = ConvertPreviousPalette({Named(u"", u"Symbol", cells)});
    const auto& items = palette.categories[0].items;
    ASSERT_EQ(items.size(), 56u);
    EXPECT_EQ(items[0].text, u"내 기호");
    EXPECT_EQ(items[44].text, u"↱  ");
    EXPECT_EQ(items[45].text, u"↳");
    EXPECT_EQ(items[52].text, u"⤵");
    EXPECT_FALSE(items[53].present);
    EXPECT_FALSE(items[54].present);
    EXPECT_EQ(items[55].text, u"뒤");
}

TEST(ParsePreviousPalette, AcceptsOnlyThePreviousFormat) {
    std::vector<PaletteCategory> categories = {Named(u"", u"keep")};
    std::vector<uint8_t> current;
    ASSERT_TRUE(SerializePalette(MakeDefaultPalette(), current));
    EXPECT_FALSE(ParsePreviousPalette(current, categories));
    std::vector<uint8_t> trailing = prm::test::PreviousPalettePayload(PreviousDefaultCategories());
    trailing.push_back(0);
    EXPECT_FALSE(ParsePreviousPalette(trailing, categories));
    EXPECT_EQ(categories, std::vector<PaletteCategory>{Named(u"", u"keep")});

    // Any non-zero list byte means list view; the previous format has no archived flag to take from it.
    std::vector<uint8_t> flagged = prm::test::PreviousPalettePayload({Named(u"", u"Extra", {PaletteItem::Text(u"x")})});
    flagged[4 + 4 + 4 + 2 * 5] = 2;
    ASSERT_TRUE(ParsePreviousPalette(flagged, categories));
    ASSERT_EQ(categories.size(), 1u);
    EXPECT_TRUE(categories[0].listView);
    EXPECT_FALSE(categories[0].archived);
}

TEST(TrimSymbolSpaces, TrimsOnlyUntouchedPaddedCellsAtTheirPlace) {
    struct Row {
        const char* name;
        size_t index;
        PaletteItem cell;
        PaletteItem expected;
    };
    const Row rows[] = {
        {"padded piece at its place", 44, PaletteItem::Text(u"↱ "), PaletteItem::Text(u"↱")},
        {"leading space", 46, PaletteItem::Text(u" ↰"), PaletteItem::Text(u"↰")},
        {"same text elsewhere", 45, PaletteItem::Text(u"↱ "), PaletteItem::Text(u"↱ ")},
        {"other text at the place", 44, PaletteItem::Text(u"↱  "), PaletteItem::Text(u"↱  ")},
        {"blank cell", 44, PaletteItem::Blank(), PaletteItem::Blank()},
        {"unpadded piece", 48, PaletteItem::Text(u"↴"), PaletteItem::Text(u"↴")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<PaletteItem> items = MakeDefaultCategory(u"symbol").items;
        items[row.index] = row.cell;
        EXPECT_EQ(TrimSymbolSpaces(items), !(row.cell == row.expected));
        EXPECT_EQ(items[row.index], row.expected);
    }
    std::vector<PaletteItem> shortList = {PaletteItem::Text(u"★ ")};
    EXPECT_FALSE(TrimSymbolSpaces(shortList));
    std::vector<PaletteItem> padded = SpacePaddedSymbolList();
    EXPECT_TRUE(TrimSymbolSpaces(padded));
    EXPECT_EQ(padded, MakeDefaultCategory(u"symbol").items);
}

}  // namespace
}  // namespace prm::palette
