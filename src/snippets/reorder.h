#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace prm::snippets {

enum class ReorderOutcome { kMoved, kUnchanged, kMissing };

struct ReorderResult {
    ReorderOutcome outcome = ReorderOutcome::kMissing;
    std::vector<size_t> order;  // for kMoved: the current positions in their new order
};

// The dragged entries (by id) are taken out, keeping their relative order, and put back among the others at the
// drop index, a row boundary of the list as it stands (0..count).
[[nodiscard]] ReorderResult ReorderByDrop(std::span<const uint64_t> ids,
                                          std::span<const uint64_t> draggedIds,
                                          int dropIndex);

// Applies an order from ReorderByDrop to any list parallel to the ids.
template <typename T>
[[nodiscard]] std::vector<T> Reordered(std::span<const T> items, std::span<const size_t> order) {
    std::vector<T> result;
    result.reserve(order.size());
    for (const size_t index : order) {
        result.push_back(items[index]);
    }
    return result;
}

// The row boundary under a pointer at `y` (list client coordinates), or -1 when the pointer is outside the list.
[[nodiscard]] int DropIndexAt(bool inside, int y, int topRow, int rowHeight, int count);

// Where the drop marker's top goes for a boundary, kept inside the list's client height.
[[nodiscard]] int DropMarkerY(int dropIndex, int topRow, int rowHeight, int clientHeight, int markerHeight);

// Auto-scroll while dragging: -1 above a list that is not at its top, +1 below one with rows after the last
// visible, else 0; only with the pointer horizontally within the list.
[[nodiscard]] int ScrollStepAt(bool horizontallyInside, int y, int clientHeight, int topRow, int rowHeight, int count);

// The top row after one auto-scroll step, kept between 0 and count - 1.
[[nodiscard]] int SteppedTopRow(int topRow, int step, int count);

}  // namespace prm::snippets
