#include "ui/rect_math.h"

#include <algorithm>

namespace prm::ui {

Rect ClampRect(const Rect& rect, const Rect& work) {
    const int width = std::min(rect.Width(), work.Width());
    const int height = std::min(rect.Height(), work.Height());
    const int left = std::min(work.right - width, std::max(rect.left, work.left));
    const int top = std::min(work.bottom - height, std::max(rect.top, work.top));
    return {left, top, left + width, top + height};
}

Rect CenteredRect(int width, int height, const Rect& around) {
    const int left = around.left + (around.Width() - width) / 2;
    const int top = around.top + (around.Height() - height) / 2;
    return {left, top, left + width, top + height};
}

}  // namespace prm::ui
