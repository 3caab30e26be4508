/*
 * Tests SelectionOrder, which keeps the selected rows in the order they were selected. The tests
 * drive it with Select, Deselect and Removed over inclusive row ranges, Inserted given a first row
 * and a count, Choose, and drags bracketed by BeginDrag and EndDrag. Each case runs its steps on a
 * fresh order and compares the whole content, read back by Drain, last selected row first. A
 * second test covers one span of a million rows.
 */
#include "dialogkit/SelectionOrder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The rows in the order they come out: each time the row selected last, which is then
// deselected, until none is left. The order's whole content, read through its one question.
std::vector<int> Drain(SelectionOrder order) {
    // The order is taken by value, so draining empties only this copy; Last() returning -1 marks
    // the order as empty and ends the loop.
    std::vector<int> rows;
    for (int row = order.Last(); row != -1; row = order.Last()) {
        rows.push_back(row);
        order.Deselect(row, row);
    }
    return rows;
}

struct Case {
    std::string what;
    std::function<void(SelectionOrder&)> steps;
    std::vector<int> lastFirst;
};

TEST(SelectionOrderTest, RowsComeOutLastSelectedFirstThroughEveryChange) {
    const std::vector<Case> cases{
        {"nothing selected", [](SelectionOrder&) {}, {}},
        {"a span, bottom row last", [](SelectionOrder& order) { order.Select(2, 4); }, {4, 3, 2}},
        {"an empty span is nothing", [](SelectionOrder& order) { order.Select(5, 4); }, {}},
        {"a later span comes first",
         [](SelectionOrder& order) {
             order.Select(5, 6);
             order.Select(0, 1);
         },
         {1, 0, 6, 5}},
        {"selecting a row again moves it to the end",
         [](SelectionOrder& order) {
             // Row 1 is selected again, so it leaves its place and goes last, which gives 1, 3, 2,
             // 0.
             order.Select(0, 3);
             order.Select(1, 1);
         },
         {1, 3, 2, 0}},
        {"deselecting the middle of a span keeps both ends in order",
         [](SelectionOrder& order) {
             order.Select(0, 5);
             order.Select(9, 9);
             // Rows 2 and 3 go; 0, 1 and 4, 5 keep their places, and 9 stays the newest.
             order.Deselect(2, 3);
         },
         {9, 5, 4, 1, 0}},
        {"deselecting over several spans",
         [](SelectionOrder& order) {
             order.Select(0, 2);
             order.Select(4, 6);
             // One deselection across two spans leaves only 0, from the first span, and 6, from
             // the second.
             order.Deselect(1, 5);
         },
         {6, 0}},
        {"rows inserted before a span move it",
         [](SelectionOrder& order) {
             order.Select(3, 4);
             // Two rows inserted at row 0 push rows 3 and 4 down to 5 and 6.
             order.Inserted(0, 2);
         },
         {6, 5}},
        {"rows inserted into a span part it and stay unselected",
         [](SelectionOrder& order) {
             order.Select(1, 3);
             order.Select(8, 8);
             // Two rows inserted at row 2 shift rows 2 and 3 to 4 and 5, and 8 to 10. The new rows
             // 2 and 3 stay unselected.
             order.Inserted(2, 2);
         },
         {10, 5, 4, 1}},
        {"rows inserted after every span change nothing",
         [](SelectionOrder& order) {
             order.Select(1, 2);
             order.Inserted(3, 5);
         },
         {2, 1}},
        {"removed rows leave the order, the rows below move up",
         [](SelectionOrder& order) {
             order.Select(0, 9);
             order.Select(12, 12);
             // Rows 3 to 8 are removed, six rows. Row 9 moves up to 3 and row 12 to 6, while 0 to
             // 2 stay where they are.
             order.Removed(3, 8);
         },
         {6, 3, 2, 1, 0}},
        {"removing a whole span",
         [](SelectionOrder& order) {
             order.Select(4, 5);
             order.Select(1, 1);
             order.Removed(4, 5);
         },
         {1}},
        {"the chosen row goes last, an unselected one nowhere",
         [](SelectionOrder& order) {
             order.Select(0, 2);
             order.Choose(0);
             // Row 7 is not selected, so choosing it adds nothing and leaves row 0 last.
             order.Choose(7);
         },
         {0, 2, 1}},
        {"rows a drag takes away and gives back keep their place",
         [](SelectionOrder& order) {
             order.Select(0, 0);
             order.Select(2, 4);
             order.BeginDrag();
             order.Deselect(2, 3);
             order.Select(3, 3);
             // When the drag ends, row 3, deselected and selected again during it, keeps its old
             // place; row 2 is gone.
             order.EndDrag();
         },
         {4, 3, 0}},
        {"rows a drag selects follow from the top, whatever way it went",
         [](SelectionOrder& order) {
             order.Select(5, 5);
             order.BeginDrag();
             order.Select(3, 3);
             order.Select(1, 2);
             order.Deselect(2, 2);
             order.Select(2, 2);
             // The rows the drag selected, 1, 2 and 3, come after row 5 in top-to-bottom order,
             // whatever order the drag took them in.
             order.EndDrag();
         },
         {3, 2, 1, 5}},
        {"the row a drag chose goes last until it chooses another",
         [](SelectionOrder& order) {
             order.Select(0, 3);
             order.BeginDrag();
             order.Choose(0);
             order.Choose(1);
             order.Deselect(1, 1);
             // Choosing 1 put row 0 back in its place; row 1 was then deselected, and the
             // unselected row 6 changes nothing, so the order ends 3, 2, 0.
             order.Choose(6);
             order.EndDrag();
         },
         {3, 2, 0}},
        {"rows inserted end a drag",
         [](SelectionOrder& order) {
             order.Select(0, 1);
             order.BeginDrag();
             order.Inserted(5, 1);
             order.Deselect(0, 0);
             // The insertion ended the drag, so these two steps are plain ones, and row 0 goes
             // last.
             order.Select(0, 0);
         },
         {0, 1}},
    };
    for (const Case& c : cases) {
        SelectionOrder order;
        c.steps(order);
        EXPECT_EQ(Drain(order), c.lastFirst) << c.what;
    }
}

// Selecting all of a large list is one span, however many rows it holds.
TEST(SelectionOrderTest, ASpanOfAMillionRowsIsOne) {
    SelectionOrder order;
    order.Select(0, 999999);
    order.Deselect(999999, 999999);
    // Deselecting the bottom row leaves 999998 as the newest.
    EXPECT_EQ(order.Last(), 999998);
    order.Removed(0, 999997);
    // Removing rows 0 to 999997 leaves only the old row 999998, which moves up to row 0.
    EXPECT_EQ(Drain(order), (std::vector<int>{0}));
}

} // namespace
