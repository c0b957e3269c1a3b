#pragma once

#include <windows.h>

#include <string>

#include "ui/font_set_win.h"
#include "ui/window_base_win.h"

namespace prm::palette {

// The small modal text dialog for an item or a category name. A local object of the operation that runs it.
class ItemDialog : public ui::WindowBase {
public:
    ~ItemDialog() override;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    bool ok = false;
    bool done = false;
    std::u16string text;  // initial text in, result out; wiped when the dialog goes
    ui::FontSet fonts;
    std::u16string prompt;
    bool preview = false;

private:
    void OnCreate();
    void UpdatePreview();
};

// Runs the dialog over `owner`; true when confirmed, the entered text then in `text`.
[[nodiscard]] bool RunItemDialog(HWND owner,
                                 const std::u16string& title,
                                 std::u16string& text,
                                 const std::u16string& prompt,
                                 bool preview);

}  // namespace prm::palette
