#pragma once

#include <vector>

// The selected rows of a list in the order they were selected, kept as spans of rows: a span was
// selected after the spans before it, and its rows in order from top to bottom. The spans are
// disjoint and hold only rows still selected, so a selection of any size costs one span and every
// change costs a pass over the spans, never over the rows.
class SelectionOrder {
public:
    // Rows top..bottom selected now, after every row selected before.
    void Select(int top, int bottom);
    void Deselect(int top, int bottom);
    // Rows inserted at first; the rows from first on move down by count.
    void Inserted(int first, int count);
    void Removed(int first, int last);
    // The row selected last of those still selected, or -1.
    int Last() const;

private:
    struct Span {
        int top;
        int bottom;
    };
    std::vector<Span> m_spans; // the oldest first
};
