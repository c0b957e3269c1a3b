#include "snippets/reorder.h"

#include <algorithm>

namespace prm::snippets {

ReorderResult ReorderByDrop(std::span<const uint64_t> ids, std::span<const uint64_t> draggedIds, int dropIndex) {
    ReorderResult result;
    if (draggedIds.empty()) {
        return result;
    }
    std::vector<size_t> dragged;
    std::vector<size_t> others;
    size_t draggedBeforeDrop = 0;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (std::find(draggedIds.begin(), draggedIds.end(), ids[i]) != draggedIds.end()) {
            dragged.push_back(i);
            if (static_cast<int>(i) < dropIndex) {
                ++draggedBeforeDrop;
            }
        } else {
            others.push_back(i);
        }
    }
    if (dragged.size() != draggedIds.size()) {
        return result;  // a dragged entry went away (or an id was given twice)
    }
    const size_t drop = static_cast<size_t>(std::clamp(dropIndex, 0, static_cast<int>(ids.size())));
    const size_t insertAt = std::min(drop - std::min(drop, draggedBeforeDrop), others.size());
    result.order.reserve(ids.size());
    result.order.insert(result.order.end(), others.begin(), others.begin() + static_cast<ptrdiff_t>(insertAt));
    result.order.insert(result.order.end(), dragged.begin(), dragged.end());
    result.order.insert(result.order.end(), others.begin() + static_cast<ptrdiff_t>(insertAt), others.end());
    bool same = true;
    for (size_t i = 0; i < result.order.size(); ++i) {
        same = same && result.order[i] == i;
    }
    result.outcome = same ? ReorderOutcome::kUnchanged : ReorderOutcome::kMoved;
    if (same) {
        result.order.clear();
    }
    return result;
}

int DropIndexAt(bool inside, int y, int topRow, int rowHeight, int count) {
    if (!inside || rowHeight <= 0) {
        return -1;
    }
    const int row = y / rowHeight;
    const bool lowerHalf = y - row * rowHeight >= rowHeight / 2;
    return std::clamp(topRow + row + (lowerHalf ? 1 : 0), 0, count);
}

int DropMarkerY(int dropIndex, int topRow, int rowHeight, int clientHeight, int markerHeight) {
    const int boundary = (dropIndex - topRow) * rowHeight - markerHeight / 2;
    return std::clamp(boundary, 0, std::max(0, clientHeight - markerHeight));
}

int ScrollStepAt(bool horizontallyInside, int y, int clientHeight, int topRow, int rowHeight, int count) {
    if (!horizontallyInside || rowHeight <= 0) {
        return 0;
    }
    if (y < 0) {
        return topRow > 0 ? -1 : 0;
    }
    if (y >= clientHeight) {
        const int visible = clientHeight / rowHeight;
        return topRow + visible < count ? 1 : 0;
    }
    return 0;
}

int SteppedTopRow(int topRow, int step, int count) {
    return std::clamp(topRow + step, 0, std::max(0, count - 1));
}

}  // namespace prm::snippets
