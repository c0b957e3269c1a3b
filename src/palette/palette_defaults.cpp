#include "palette/palette_defaults.h"

#include <algorithm>

namespace prm::palette {
namespace {

constexpr std::u16string_view kCurrentSymbols =
    u"★|☆|●|○|■|□|◆|◇|▲|△|▼|▽|▶|▷|◀|◁|→|←|↑|↓|↗|↙|↖|↘|↔|↕|∴|∞|×|※|◎|≡|·|‥|…|、|。|＇|ː|∴|│|├|└─|─|↱|↳|↰|↲|↴|↩|↪|⤴|⤵";
constexpr std::u16string_view kSecondSymbols = u"☀|☁|☂|★|☆|☎|☏|☐|☑|☒|☓|☔|☕|☖|☗|☚|☛|☹|☺|☻|☼|☽|☾|ⓒ|®|™";
// The current list with the previous version's spaces at positions 45-52 (counting from 1).
constexpr std::u16string_view kSpacePaddedSymbols =
    u"★|☆|●|○|■|□|◆|◇|▲|△|▼|▽|▶|▷|◀|◁|→|←|↑|↓|↗|↙|↖|↘|↔|↕|∴|∞|×|※|◎|≡|·|‥|…|、|。|＇|ː|∴|│|├|└─|─|↱ |↳ | ↰|↲ |↴|↩ |↪ | "
    u"⤴|⤵";
// The previous "Symbol" default: the first 52 padded pieces, a padded last arrow followed by three single spaces,
// three marks that later moved to "symbol2", and five blank cells.
constexpr std::u16string_view kPreviousSymbolTail = u"⤵ | | | |ⓒ|®|™|||||";

constexpr std::u16string_view kMath = u"±×÷≠≤≥≒∞∑√π°℃㎟㎠㎡㎥∫∂∇∝∵∴‰½¼¾²³ⁿμΩ";
constexpr std::u16string_view kOrder = u"①②③④⑤⑥⑦⑧⑨⑩㉠㉡㉢㉣㉤㉥ⅠⅡⅢⅣⅤⅥⅦⅧαβγδελσω";
constexpr std::u16string_view kParenPairs = u"()|[]|{}|「」|『』|【】|《》|〈〉";
constexpr std::u16string_view kParenSingles = u"（）「」『』【】〔〕《》〈〉‘’“”";

// Each piece between "|" is one cell; an empty piece is a blank cell.
void AppendSplit(std::u16string_view list, std::vector<PaletteItem>& items) {
    size_t start = 0;
    while (true) {
        const size_t bar = list.find(u'|', start);
        const std::u16string_view piece = list.substr(start, bar == std::u16string_view::npos ? bar : bar - start);
        items.push_back(piece.empty() ? PaletteItem::Blank() : PaletteItem::Text(std::u16string(piece)));
        if (bar == std::u16string_view::npos) {
            return;
        }
        start = bar + 1;
    }
}

// Every character of these lists lies in the basic plane, so one unit is one item.
void AppendEachUnit(std::u16string_view characters, std::vector<PaletteItem>& items) {
    for (const char16_t unit : characters) {
        items.push_back(PaletteItem::Text(std::u16string(1, unit)));
    }
}

void AppendBlanks(size_t count, std::vector<PaletteItem>& items) {
    items.insert(items.end(), count, PaletteItem::Blank());
}

std::vector<PaletteItem> ParenItems() {
    std::vector<PaletteItem> items;
    AppendSplit(kParenPairs, items);
    AppendEachUnit(kParenSingles, items);
    AppendBlanks(6, items);
    return items;
}

std::vector<PaletteItem> EachUnit(std::u16string_view characters) {
    std::vector<PaletteItem> items;
    AppendEachUnit(characters, items);
    return items;
}

std::vector<PaletteItem> Phrases(std::initializer_list<std::u16string_view> phrases, size_t blanks) {
    std::vector<PaletteItem> items;
    for (const auto phrase : phrases) {
        items.push_back(PaletteItem::Text(std::u16string(phrase)));
    }
    AppendBlanks(blanks, items);
    return items;
}

PaletteCategory Category(std::u16string_view id,
                         std::u16string_view name,
                         bool listView,
                         std::vector<PaletteItem> items) {
    return {std::u16string(id), std::u16string(name), listView, false, std::move(items)};
}

std::vector<PaletteItem> PreviousSymbolItems() {
    std::vector<PaletteItem> items = SpacePaddedSymbolList();
    items.resize(52);
    AppendSplit(kPreviousSymbolTail, items);
    return items;
}

}  // namespace

bool IsFixedCategoryId(std::u16string_view id) {
    return std::find(kFixedCategoryIds.begin(), kFixedCategoryIds.end(), id) != kFixedCategoryIds.end();
}

PaletteCategory MakeDefaultCategory(std::u16string_view id) {
    std::vector<PaletteItem> items;
    if (id == u"symbol") {
        AppendSplit(kCurrentSymbols, items);
        return Category(id, u"기호", false, std::move(items));
    }
    if (id == u"symbol2") {
        AppendSplit(kSecondSymbols, items);
        return Category(id, u"기호 2", false, std::move(items));
    }
    if (id == u"math") {
        return Category(id, u"수학", false, EachUnit(kMath));
    }
    if (id == u"paren") {
        return Category(id, u"괄호", false, ParenItems());
    }
    if (id == u"order") {
        return Category(id, u"순서", false, EachUnit(kOrder));
    }
    if (id == u"personal") {
        AppendBlanks(10, items);
        return Category(id, u"개인", true, std::move(items));
    }
    return Category(id, u"", false, {});
}

PaletteData MakeDefaultPalette() {
    PaletteData palette;
    palette.categories.reserve(kFixedCategoryCount);
    for (const auto id : kFixedCategoryIds) {
        palette.categories.push_back(MakeDefaultCategory(id));
    }
    return palette;
}

const std::vector<PaletteCategory>& PreviousDefaultCategories() {
    static const std::vector<PaletteCategory> categories = [] {
        std::vector<PaletteCategory> list;
        list.push_back(Category(u"", u"Symbol", false, PreviousSymbolItems()));
        list.push_back(Category(u"", u"Math", false, EachUnit(kMath)));
        list.push_back(Category(u"", u"Parentheses", false, ParenItems()));
        list.push_back(Category(u"", u"Word", true,
                                Phrases({u"감사합니다", u"확인했습니다", u"수고하셨습니다", u"참고 부탁드립니다",
                                         u"회신 부탁드립니다", u"첨부 파일 확인 부탁드립니다"},
                                        4)));
        list.push_back(Category(u"", u"Sentence", true,
                                Phrases({u"안녕하세요. 문의 주셔서 감사합니다.", u"확인 후 다시 연락드리겠습니다.",
                                         u"자료 전달드립니다. 확인 부탁드립니다.", u"좋은 하루 보내세요."},
                                        6)));
        list.push_back(Category(u"", u"Letter", false, EachUnit(kOrder)));
        list.push_back(Category(u"", u"Idiom", true,
                                Phrases({u"일석이조(一石二鳥)", u"유비무환(有備無患)", u"역지사지(易地思之)",
                                         u"온고지신(溫故知新)", u"새옹지마(塞翁之馬)", u"다다익선(多多益善)"},
                                        4)));
        list.push_back(Category(u"", u"Personal", true, Phrases({}, 10)));
        return list;
    }();
    return categories;
}

const std::vector<PaletteItem>& SpacePaddedSymbolList() {
    static const std::vector<PaletteItem> items = [] {
        std::vector<PaletteItem> list;
        AppendSplit(kSpacePaddedSymbols, list);
        return list;
    }();
    return items;
}

}  // namespace prm::palette
