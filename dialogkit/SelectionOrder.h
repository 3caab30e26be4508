#pragma once

#include <optional>
#include <vector>

// The selected rows of a list in the order they were selected, kept as spans of rows: a span was
// selected after the spans before it, and its rows in order from top to bottom. The spans are
// disjoint and hold only rows still selected, so a selection of any size costs one span and every
// change costs a pass over the spans, never over the rows.
//
// A drag counts from where it began, not step by step: while the pointer slides, rows come and go
// and come back, and what the user did is where the drag ends. Between BeginDrag and EndDrag the
// order is the one at the start, less the rows deselected since, then the rows selected since
// from the top, then the row the drag chose last.
class SelectionOrder {
public:
    // Rows top..bottom selected now, after every row selected before.
    void Select(int top, int bottom);
    void Deselect(int top, int bottom);
    // The row a gesture chose goes last, if it is selected; during a drag only until the drag
    // chooses another.
    void Choose(int row);
    void BeginDrag();
    void EndDrag();
    // Rows inserted at first; the rows from first on move down by count. Rows inserted or
    // removed end a drag.
    void Inserted(int first, int count);
    void Removed(int first, int last);
    // The row selected last of those still selected, or -1.
    int Last() const;

private:
    struct Span {
        int top;
        int bottom;
    };
    using Spans = std::vector<Span>;

    struct Drag {
        Spans start;      // the order when the drag began
        Spans startRows;  // its rows, from the top
        Spans deselected; // rows of start deselected since, from the top
        Spans selected;   // rows selected since that start did not hold, from the top
        int chosen = -1;
    };

    // Takes rows top..bottom out of spans; what is left keeps its order.
    static void Take(Spans& spans, int top, int bottom);
    static bool Holds(const Spans& spans, int row);
    // Adds rows top..bottom to spans held from the top.
    static void Add(Spans& sorted, int top, int bottom);
    // Calls each(top, bottom) for the parts of top..bottom that sorted holds (inside) or does
    // not hold, from the top.
    template <class Each>
    static void Parts(const Spans& sorted, int top, int bottom, bool inside, Each each);
    void OrderTheDrag();

    Spans m_spans; // the oldest first
    std::optional<Drag> m_drag;
};
