#include "ui/rect_math.h"

#include <gtest/gtest.h>

#include <ostream>

namespace prm::ui {

void PrintTo(const Rect& r, std::ostream* out) {
    *out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace {

// A work area that does not start at the origin (a task bar on the left, a second monitor on the right).
constexpr Rect kWork{100, 50, 1380, 850};

TEST(ClampRect, KeepsRectanglesInsideTheWorkArea) {
    struct Row {
        const char* name;
        Rect rect;
        Rect expected;
    };
    const Row rows[] = {
        {"inside stays put", {200, 100, 500, 400}, {200, 100, 500, 400}},
        {"off the left and top", {-50, -20, 250, 280}, {100, 50, 400, 350}},
        {"off the right and bottom", {1300, 800, 1500, 900}, {1180, 750, 1380, 850}},
        {"exactly the work area", kWork, kWork},
        {"larger than the work area is the work area", {0, 0, 3000, 2000}, kWork},
        {"wider only: full width, own height kept", {500, 300, 2500, 400}, {100, 300, 1380, 400}},
        {"on another monitor far away", {5000, 5000, 5100, 5100}, {1280, 750, 1380, 850}},
        {"empty rectangle", {10, 10, 10, 10}, {100, 50, 100, 50}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Rect clamped = ClampRect(row.rect, kWork);
        EXPECT_EQ(clamped, row.expected);
        EXPECT_GE(clamped.left, kWork.left);
        EXPECT_GE(clamped.top, kWork.top);
        EXPECT_LE(clamped.right, kWork.right);
        EXPECT_LE(clamped.bottom, kWork.bottom);
    }
}

TEST(CenteredRect, CentresOnTheGivenRectangle) {
    struct Row {
        const char* name;
        int width;
        int height;
        Rect around;
        Rect expected;
    };
    const Row rows[] = {
        {"smaller than the owner", 200, 100, {100, 100, 500, 300}, {200, 150, 400, 250}},
        {"same size", 400, 200, {100, 100, 500, 300}, {100, 100, 500, 300}},
        {"larger than the owner spills evenly", 600, 400, {100, 100, 500, 300}, {0, 0, 600, 400}},
        {"odd leftover rounds toward the top left", 201, 101, {0, 0, 400, 200}, {99, 49, 300, 150}},
        {"negative coordinates (monitor left of the primary)",
         100,
         100,
         {-1000, -500, -600, -100},
         {-850, -350, -750, -250}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Rect centred = CenteredRect(row.width, row.height, row.around);
        EXPECT_EQ(centred, row.expected);
        EXPECT_EQ(centred.Width(), row.width);
        EXPECT_EQ(centred.Height(), row.height);
    }
}

TEST(CenteredRect, ThenClampedAnOversizedDialogFillsTheWorkArea) {
    const Rect centred = CenteredRect(2000, 1000, kWork);
    EXPECT_EQ(ClampRect(centred, kWork), kWork);
}

}  // namespace
}  // namespace prm::ui
