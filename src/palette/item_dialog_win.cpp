#include "palette/item_dialog_win.h"

#include <windows.h>

#include "base/secure_wipe.h"
#include "base/wide_win.h"
#include "palette/palette_text.h"
#include "ui/dpi_win.h"
#include "ui/modal_loop_win.h"
#include "ui/navigation_win.h"

namespace prm::palette {

namespace {

constexpr int kEdit = 10;
constexpr int kPreview = 11;
constexpr int kPrompt = 12;

}  // namespace

ItemDialog::~ItemDialog() {
    base::WipeString(text);
}

void ItemDialog::OnCreate() {
    const UINT dpi = fonts.dpi();
    const auto s = [dpi](int v) { return ui::Scale(v, dpi); };
    ui::CreateControl(hwnd, L"STATIC", prompt, SS_NOPREFIX, kPrompt);
    ui::CreateControl(hwnd, L"EDIT", text, ES_AUTOHSCROLL | WS_TABSTOP, kEdit, WS_EX_CLIENTEDGE);
    ui::CreateControl(hwnd, L"STATIC", u"", SS_NOPREFIX | SS_ENDELLIPSIS, kPreview);
    ui::CreateControl(hwnd, L"BUTTON", u"확인", BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK);
    ui::CreateControl(hwnd, L"BUTTON", u"취소", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL);
    ui::MoveControl(hwnd, kPrompt, s(12), s(12), s(356), s(20));
    ui::MoveControl(hwnd, kEdit, s(12), s(36), s(356), s(34));
    ui::MoveControl(hwnd, kPreview, s(12), s(76), s(356), s(40));
    ui::MoveControl(hwnd, IDOK, s(196), s(132), s(84), s(30));
    ui::MoveControl(hwnd, IDCANCEL, s(284), s(132), s(84), s(30));
    ui::SetFontOnChildren(hwnd, fonts.Get(ui::FontRole::kText));
    ::SendMessageW(::GetDlgItem(hwnd, kEdit), WM_SETFONT, reinterpret_cast<WPARAM>(fonts.Get(ui::FontRole::kSymbol)),
                   TRUE);
    UpdatePreview();
    HWND edit = ::GetDlgItem(hwnd, kEdit);
    ::SetFocus(edit);
    ::SendMessageW(edit, EM_SETSEL, 0, -1);
}

void ItemDialog::UpdatePreview() {
    if (!preview) {
        return;
    }
    std::u16string current = ui::GetControlText(hwnd, kEdit);
    std::u16string line = current.empty() ? std::u16string(u"(비어 있음 → 빈 칸)")
                                          : base::FromWide(std::to_wstring(current.size()).c_str()) + u"자: " +
                                                CodePointLabel(current, 10);
    base::WipeString(current);
    ::SetWindowTextW(::GetDlgItem(hwnd, kPreview), base::Wide(line));
}

LRESULT ItemDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            OnCreate();
            return 0;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case kEdit:
                    if (HIWORD(wParam) == EN_CHANGE) {
                        UpdatePreview();
                    }
                    return 0;
                case IDOK:
                    base::WipeString(text);
                    text = ui::GetControlText(hwnd, kEdit);
                    ok = true;
                    done = true;
                    return 0;
                case IDCANCEL:
                    done = true;
                    return 0;
                default:
                    break;
            }
            break;
        case WM_CLOSE:
            done = true;
            return 0;
        default:
            break;
    }
    return WindowBase::HandleMessage(message, wParam, lParam);
}

bool RunItemDialog(HWND owner,
                   const std::u16string& title,
                   std::u16string& text,
                   const std::u16string& prompt,
                   bool preview) {
    ItemDialog dialog;
    const UINT dpi = ui::DpiForWindow(owner);
    dialog.fonts.Build(dpi);
    dialog.text = text;
    dialog.prompt = prompt;
    dialog.preview = preview;
    RECT outer{0, 0, ui::Scale(380, dpi), ui::Scale(176, dpi)};
    ::AdjustWindowRectExForDpi(&outer, WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_DLGMODALFRAME, dpi);
    const RECT place = ui::CenterRect(outer.right - outer.left, outer.bottom - outer.top, owner);
    if (!ui::CreateTopLevel(&dialog, title, WS_POPUPWINDOW | WS_DLGFRAME, WS_EX_DLGMODALFRAME, place.left, place.top,
                            place.right - place.left, place.bottom - place.top, owner)) {
        return false;
    }
    ui::RunModalLoop(dialog.hwnd, owner, dialog.done);
    if (dialog.ok) {
        base::WipeString(text);
        text = dialog.text;
    }
    return dialog.ok;
}

}  // namespace prm::palette
