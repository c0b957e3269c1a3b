// The palette window's editing: item and category menus, the item dialog and every change, saved at once and
// taken back when the save fails.
#include <windows.h>

#include "base/handle_win.h"
#include "base/secure_wipe.h"
#include "base/wide_win.h"
#include "palette/item_dialog_win.h"
#include "palette/palette_edit.h"
#include "palette/palette_storage_win.h"
#include "palette/palette_store.h"
#include "palette/palette_text.h"
#include "palette/palette_window_win.h"

namespace prm::palette {

namespace {

constexpr wchar_t kBoxTitle[] = L"파로민";

bool AskYesNo(HWND owner, const std::u16string& text) {
    return ::MessageBoxW(owner, base::Wide(text), kBoxTitle, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

struct MenuTraits {
    using Handle = HMENU;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { ::DestroyMenu(h); }
};
using UniqueMenu = base::UniqueHandle<MenuTraits>;

int TrackMenu(HWND owner, HMENU menu, POINT point) {
    return static_cast<int>(
        ::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, point.x, point.y, 0, owner, nullptr));
}

}  // namespace

void PaletteWindow::EditItem(int index, bool adding) {
    if (CheckStorageBlocked(hwnd)) {
        return;
    }
    const auto& items = CurrentCategoryData().items;
    std::u16string text;
    if (!adding && index < static_cast<int>(items.size()) && items[index].present) {
        text = items[index].text;
    }
    const bool confirmed = RunItemDialog(hwnd, adding ? u"항목 추가" : u"항목 수정", text,
                                         u"기호 또는 문구 (앞뒤 공백도 그대로 저장됩니다)", true);
    if (!confirmed || !hwnd || (text.empty() && adding)) {
        base::WipeString(text);
        return;
    }
    std::optional<std::u16string> value = text;
    if (text.empty() && !AskYesNo(hwnd, u"내용이 비어 있습니다. 이 칸을 빈칸으로 만들까요?")) {
        return;
    }
    if (text.empty()) {
        value.reset();
    }
    const EditResult result =
        SetPaletteCell(CurrentPalette(), static_cast<size_t>(currentCategory), static_cast<size_t>(index), value,
                       [this] { return SavePaletteReporting(hwnd); });
    base::WipeString(text);
    if (value) {
        base::WipeString(*value);
    }
    if (result == EditResult::kSaved) {
        SetStatus(adding ? u"추가하고 저장함" : u"수정하고 저장함");
    } else if (result == EditResult::kRefused) {
        SetStatus(u"항목이 너무 길어 저장하지 않았습니다.");
    }
    RefreshAfterEdit(false);
}

void PaletteWindow::DeleteItem(int index) {
    if (CheckStorageBlocked(hwnd)) {
        return;
    }
    const auto& items = CurrentCategoryData().items;
    if (index >= static_cast<int>(items.size()) || !items[index].present) {
        return;
    }
    if (!AskYesNo(hwnd,
                  u"'" + ItemDisplayText(items[index].text) + u"' 항목을 삭제할까요? 그 자리는 빈칸으로 남습니다.")) {
        return;
    }
    const EditResult result =
        SetPaletteCell(CurrentPalette(), static_cast<size_t>(currentCategory), static_cast<size_t>(index), std::nullopt,
                       [this] { return SavePaletteReporting(hwnd); });
    if (result == EditResult::kSaved) {
        SetStatus(u"삭제하고 저장함");
    }
    RefreshAfterEdit(false);
}

void PaletteWindow::ShowItemMenu(int index, POINT screenPoint) {
    const auto& items = CurrentCategoryData().items;
    if (index >= static_cast<int>(items.size()) || !items[index].present) {
        EditItem(index, true);
        return;
    }
    UniqueMenu menu(::CreatePopupMenu());
    ::AppendMenuW(menu.Get(), MF_STRING, 1, L"수정(&E)...");
    ::AppendMenuW(menu.Get(), MF_STRING, 2, L"삭제(&D)");
    ::AppendMenuW(menu.Get(), MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu.Get(), MF_STRING, 3, L"복사(&C)");
    ::AppendMenuW(menu.Get(), MF_STRING, 4, L"조합에 넣기(&I)");
    const int command = TrackMenu(hwnd, menu.Get(), screenPoint);
    if (!hwnd) {
        return;
    }
    // The menu pumped messages; the cell is looked up again.
    const auto& now = CurrentCategoryData().items;
    if (index >= static_cast<int>(now.size()) || !now[index].present) {
        return;
    }
    const std::u16string text = now[index].text;
    switch (command) {
        case 1:
            EditItem(index, false);
            break;
        case 2:
            DeleteItem(index);
            break;
        case 3:
            (void)CopyItem(text, u"항목");
            break;
        case 4:
            InsertIntoComposition(text);
            break;
        default:
            break;
    }
}

void PaletteWindow::ShowCategoryMenu(int index, POINT screenPoint) {
    const auto& categories = CurrentPalette().data.categories;
    if (index < 0 || index >= static_cast<int>(categories.size())) {
        return;
    }
    const PaletteCategory& category = categories[index];
    UniqueMenu menu(::CreatePopupMenu());
    ::AppendMenuW(menu.Get(), MF_STRING, 1, category.name.empty() ? L"이름 짓기(&R)..." : L"이름 바꾸기(&R)...");
    ::AppendMenuW(menu.Get(),
                  MF_STRING | (category.name.empty() ? MF_GRAYED : 0) | (category.listView ? MF_CHECKED : 0), 2,
                  L"한 줄에 하나씩 보기(&L)");
    UniqueMenu archived(::CreatePopupMenu());
    int archivedCount = 0;
    for (size_t i = kFixedCategoryCount; i < categories.size(); ++i) {
        if (!categories[i].archived) {
            continue;
        }
        const std::u16string label = categories[i].name + u" (" +
                                     base::FromWide(std::to_wstring(PresentItemCount(categories[i])).c_str()) + u"개)";
        ::AppendMenuW(archived.Get(), MF_STRING, 100 + i, base::Wide(label));
        ++archivedCount;
    }
    if (archivedCount > 0) {
        ::AppendMenuW(menu.Get(), MF_SEPARATOR, 0, nullptr);
        ::AppendMenuW(menu.Get(), MF_POPUP, reinterpret_cast<UINT_PTR>(archived.Release()),
                      L"보관된 이전 분류에서 가져오기(&I)");
    }
    const int command = TrackMenu(hwnd, menu.Get(), screenPoint);
    if (!hwnd || command == 0) {
        return;
    }
    if (command == 1) {
        RenameCategory(index);
    } else if (command == 2) {
        if (CheckStorageBlocked(hwnd)) {
            return;
        }
        const EditResult result =
            ToggleListView(CurrentPalette(), static_cast<size_t>(index), [this] { return SavePaletteReporting(hwnd); });
        if (result == EditResult::kSaved) {
            SetStatus(CurrentPalette().data.categories[index].listView ? u"한 줄에 하나씩 보기로 바꿈"
                                                                       : u"격자로 보기로 바꿈");
        }
        RefreshAfterEdit(index == currentCategory);
    } else if (command >= 100) {
        ImportArchivedCategory(index, command - 100);
    }
}

void PaletteWindow::RenameCategory(int index) {
    if (CheckStorageBlocked(hwnd)) {
        return;
    }
    std::u16string name = CurrentPalette().data.categories[index].name;
    if (!RunItemDialog(hwnd, u"분류 이름 바꾸기", name, u"분류 이름 (내용·배치는 그대로 유지됩니다)", false) || !hwnd) {
        return;
    }
    const EditResult result = RenamePaletteCategory(CurrentPalette(), static_cast<size_t>(index), name,
                                                    [this] { return SavePaletteReporting(hwnd); });
    if (result == EditResult::kRefused) {
        ::MessageBoxW(hwnd, L"항목이 있는 분류는 이름을 비울 수 없습니다.", kBoxTitle, MB_OK | MB_ICONWARNING);
        return;
    }
    RefreshAfterEdit(false);
    if (result != EditResult::kSaved) {
        return;
    }
    const std::u16string& saved = CurrentPalette().data.categories[index].name;
    if (!saved.empty()) {
        SelectCategory(index);
        SetStatus(u"분류 이름을 '" + saved + u"'(으)로 바꾸고 저장함");
    } else {
        if (index == currentCategory) {
            SelectCategory(0);
        }
        SetStatus(u"분류 이름을 비웠습니다.");
    }
}

void PaletteWindow::ImportArchivedCategory(int target, int source) {
    if (CheckStorageBlocked(hwnd)) {
        return;
    }
    const auto& categories = CurrentPalette().data.categories;
    if (source < 0 || source >= static_cast<int>(categories.size()) || target >= static_cast<int>(categories.size())) {
        return;
    }
    const std::u16string& targetName = categories[target].name;
    if (!AskYesNo(hwnd, u"보관된 이전 분류 '" + categories[source].name + u"'의 내용으로 '" +
                            (targetName.empty() ? std::u16string(u"(이름 없음)") : targetName) +
                            u"' 분류를 바꿀까요?\n보관 분류 원본은 그대로 남습니다.")) {
        return;
    }
    const EditResult result = ImportArchived(CurrentPalette(), static_cast<size_t>(target), static_cast<size_t>(source),
                                             [this] { return SavePaletteReporting(hwnd); });
    RefreshAfterEdit(false);
    if (result == EditResult::kSaved) {
        SelectCategory(target);
        SetStatus(u"보관 분류 내용을 가져와 저장함");
    }
}

}  // namespace prm::palette
