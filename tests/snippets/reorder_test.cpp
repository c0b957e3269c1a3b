#include "snippets/reorder.h"

#include <gtest/gtest.h>

namespace prm::snippets {
namespace {

std::vector<uint64_t> Apply(const std::vector<uint64_t>& ids, const ReorderResult& result) {
    return Reordered<uint64_t>(ids, result.order);
}

TEST(ReorderByDrop, MovesTheDraggedEntriesTogetherInTheirOrder) {
    const std::vector<uint64_t> ids = {1, 2, 3, 4, 5, 6};
    struct Row {
        const char* name;
        std::vector<uint64_t> dragged;
        int drop;
        std::vector<uint64_t> expected;
    };
    const Row rows[] = {
        // Rows 1 and 4 (ids 2 and 5) dropped on the boundary between ids 3 and 4.
        {"two non-adjacent rows between two others", {2, 5}, 3, {1, 3, 2, 5, 4, 6}},
        {"dragged ids given out of order keep the list's order", {5, 2}, 3, {1, 3, 2, 5, 4, 6}},
        {"to the top", {4}, 0, {4, 1, 2, 3, 5, 6}},
        {"to the end", {1, 2}, 6, {3, 4, 5, 6, 1, 2}},
        {"down by one boundary past the next row", {1}, 2, {2, 1, 3, 4, 5, 6}},
        {"drop index past the end is kept at the end", {3}, 99, {1, 2, 4, 5, 6, 3}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ReorderResult result = ReorderByDrop(ids, row.dragged, row.drop);
        ASSERT_EQ(result.outcome, ReorderOutcome::kMoved);
        EXPECT_EQ(Apply(ids, result), row.expected);
    }
}

TEST(ReorderByDrop, SamePlaceAndMissingEntries) {
    const std::vector<uint64_t> ids = {1, 2, 3, 4};
    // Just above or just below itself: nothing moves.
    EXPECT_EQ(ReorderByDrop(ids, std::vector<uint64_t>{2}, 1).outcome, ReorderOutcome::kUnchanged);
    EXPECT_EQ(ReorderByDrop(ids, std::vector<uint64_t>{2}, 2).outcome, ReorderOutcome::kUnchanged);
    EXPECT_EQ(ReorderByDrop(ids, std::vector<uint64_t>{2, 3}, 3).outcome, ReorderOutcome::kUnchanged);
    // An entry deleted meanwhile (or never there) stops the move.
    EXPECT_EQ(ReorderByDrop(ids, std::vector<uint64_t>{2, 9}, 0).outcome, ReorderOutcome::kMissing);
    EXPECT_EQ(ReorderByDrop(ids, std::vector<uint64_t>{}, 0).outcome, ReorderOutcome::kMissing);
}

// Ids travel with their entries, so an entry being edited is still found after any number of moves.
TEST(ReorderByDrop, IdsFollowTheirEntries) {
    std::vector<uint64_t> ids = {1, 2, 3, 4, 5};
    std::vector<char> names = {'a', 'b', 'c', 'd', 'e'};
    const std::pair<std::vector<uint64_t>, int> moves[] = {{{5}, 0}, {{1, 3}, 5}, {{4}, 0}};
    for (const auto& [dragged, drop] : moves) {
        const ReorderResult result = ReorderByDrop(ids, dragged, drop);
        ASSERT_EQ(result.outcome, ReorderOutcome::kMoved);
        ids = Reordered<uint64_t>(ids, result.order);
        names = Reordered<char>(names, result.order);
    }
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(names[i], static_cast<char>('a' + ids[i] - 1));
    }
}

TEST(DragArithmetic, DropIndexMarkerAndScrollStep) {
    constexpr int kRow = 22;
    // Upper half of a row: its top boundary; lower half: its bottom one; counted from the top row.
    EXPECT_EQ(DropIndexAt(true, 0, 0, kRow, 10), 0);
    EXPECT_EQ(DropIndexAt(true, 10, 0, kRow, 10), 0);
    EXPECT_EQ(DropIndexAt(true, 11, 0, kRow, 10), 1);
    EXPECT_EQ(DropIndexAt(true, 30, 5, kRow, 10), 6);
    EXPECT_EQ(DropIndexAt(true, 500, 0, kRow, 10), 10);  // below the last row
    EXPECT_EQ(DropIndexAt(false, 30, 0, kRow, 10), -1);
    EXPECT_EQ(DropIndexAt(true, 5, 0, kRow, 0), 0);  // an empty list

    EXPECT_EQ(DropMarkerY(0, 0, kRow, 220, 3), 0);
    EXPECT_EQ(DropMarkerY(2, 0, kRow, 220, 3), 43);
    EXPECT_EQ(DropMarkerY(50, 0, kRow, 220, 3), 217);  // kept inside the list
    EXPECT_EQ(DropMarkerY(1, 5, kRow, 220, 3), 0);

    // 10 rows visible out of 30.
    EXPECT_EQ(ScrollStepAt(true, -1, 220, 3, kRow, 30), -1);
    EXPECT_EQ(ScrollStepAt(true, -1, 220, 0, kRow, 30), 0);
    EXPECT_EQ(ScrollStepAt(true, 220, 220, 19, kRow, 30), 1);
    EXPECT_EQ(ScrollStepAt(true, 220, 220, 20, kRow, 30), 0);
    EXPECT_EQ(ScrollStepAt(true, 100, 220, 5, kRow, 30), 0);
    EXPECT_EQ(ScrollStepAt(false, -50, 220, 5, kRow, 30), 0);

    EXPECT_EQ(SteppedTopRow(0, -1, 30), 0);
    EXPECT_EQ(SteppedTopRow(29, 1, 30), 29);
    EXPECT_EQ(SteppedTopRow(4, 1, 30), 5);
    EXPECT_EQ(SteppedTopRow(0, 1, 0), 0);
}

}  // namespace
}  // namespace prm::snippets
