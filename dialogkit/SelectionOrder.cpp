/*
 * Keeps the selected rows as disjoint spans in the order they were selected, oldest first. Outside
 * a drag, Select and Deselect edit m_spans directly through Take. During a drag they edit the
 * drag's sorted selected and deselected sets, and OrderTheDrag rebuilds m_spans from the order at
 * BeginDrag each time. Inserted and Removed drop any drag and shift the spans to match the rows.
 */
#include "dialogkit/SelectionOrder.h"

#include <algorithm>

void SelectionOrder::Select(int top, int bottom) {
    if (top > bottom)
        return;
    if (m_drag) {
        // Rows that start held keep their old place, so only the parts outside startRows join
        // selected: with 3..5 held at the start, Select(4, 7) adds only 6..7.
        Take(m_drag->deselected, top, bottom);
        Parts(m_drag->startRows, top, bottom, false,
              [this](int partTop, int partBottom) { Add(m_drag->selected, partTop, partBottom); });
        OrderTheDrag();
        return;
    }
    Take(m_spans, top, bottom);
    m_spans.push_back({top, bottom});
}

void SelectionOrder::Deselect(int top, int bottom) {
    if (m_drag) {
        Take(m_drag->selected, top, bottom);
        // Only rows that start held are recorded as deselected; rows selected during the drag just
        // leave selected.
        Parts(m_drag->startRows, top, bottom, true, [this](int partTop, int partBottom) {
            Add(m_drag->deselected, partTop, partBottom);
        });
        OrderTheDrag();
        return;
    }
    Take(m_spans, top, bottom);
}

void SelectionOrder::Choose(int row) {
    if (m_drag) {
        m_drag->chosen = row;
        OrderTheDrag();
        return;
    }
    // Choose only moves a row that is already selected: Select takes it out and pushes it at the
    // end.
    if (Holds(m_spans, row))
        Select(row, row);
}

void SelectionOrder::BeginDrag() {
    Drag drag;
    drag.start = m_spans;
    // Parts binary-searches this copy, so it must be sorted by top.
    drag.startRows = m_spans;
    std::sort(drag.startRows.begin(), drag.startRows.end(),
              [](const Span& a, const Span& b) { return a.top < b.top; });
    m_drag = std::move(drag);
}

void SelectionOrder::EndDrag() {
    m_drag.reset();
}

void SelectionOrder::Inserted(int first, int count) {
    m_drag.reset();
    for (auto span = m_spans.begin(); span != m_spans.end(); ++span) {
        // Spans wholly at or below first move down by count.
        if (span->top >= first) {
            span->top += count;
            span->bottom += count;
        } else if (span->bottom >= first) {
            // The new rows are not selected: they part the span.
            const Span above{span->top, first - 1};
            *span = {first + count, span->bottom + count};
            // Inserting before span puts above first, keeping its older place; the +1 steps back
            // to the moved part, which ++span then skips. Span 2..6 with Inserted(4, 3) becomes
            // 2..3, then 7..9.
            span = m_spans.insert(span, above) + 1;
        }
    }
}

void SelectionOrder::Removed(int first, int last) {
    m_drag.reset();
    // The drag is reset first, so Deselect edits m_spans. The removed rows leave before the shift:
    // removing 3..4 turns span 5..8 into 3..6.
    Deselect(first, last);
    const int count = last - first + 1;
    for (Span& span : m_spans) {
        if (span.top > last) {
            span.top -= count;
            span.bottom -= count;
        }
    }
}

int SelectionOrder::Last() const {
    return m_spans.empty() ? -1 : m_spans.back().bottom;
}

void SelectionOrder::Take(Spans& spans, int top, int bottom) {
    for (auto span = spans.begin(); span != spans.end();) {
        if (span->bottom < top || span->top > bottom) {
            ++span;
            continue;
        }
        const Span above{span->top, top - 1};
        const Span below{bottom + 1, span->bottom};
        // The rows above were selected before the rows below; both keep their place.
        if (above.top <= above.bottom && below.top <= below.bottom) {
            *span = below;
            // Span 1..9 with Take(4, 5) becomes 1..3, then 6..9; +2 steps past both parts.
            span = spans.insert(span, above) + 2;
        } else if (above.top <= above.bottom) {
            *span++ = above;
        } else if (below.top <= below.bottom) {
            *span++ = below;
        } else {
            span = spans.erase(span);
        }
    }
}

void SelectionOrder::Add(Spans& sorted, int top, int bottom) {
    Take(sorted, top, bottom);
    auto next = std::lower_bound(sorted.begin(), sorted.end(), top,
                                 [](const Span& span, int row) { return span.top < row; });
    // Spans that touch become one, so that a drag to and fro keeps as few as its rows need.
    if (next != sorted.end() && next->top == bottom + 1) {
        bottom = next->bottom;
        next = sorted.erase(next);
    }
    // With sorted {1..2, 6..7}, Add(3, 5) first absorbs 6..7 (bottom becomes 7), then extends 1..2
    // to 1..7.
    if (next != sorted.begin() && std::prev(next)->bottom == top - 1) {
        std::prev(next)->bottom = bottom;
        return;
    }
    sorted.insert(next, {top, bottom});
}

bool SelectionOrder::Holds(const Spans& spans, int row) {
    return std::any_of(spans.begin(), spans.end(),
                       [row](const Span& span) { return span.top <= row && row <= span.bottom; });
}

template <class Each>
void SelectionOrder::Parts(const Spans& sorted, int top, int bottom, bool inside, Each each) {
    // This finds the first span reaching top; it relies on sorted being sorted and disjoint.
    auto span = std::lower_bound(sorted.begin(), sorted.end(), top,
                                 [](const Span& held, int row) { return held.bottom < row; });
    int from = top;
    for (; span != sorted.end() && span->top <= bottom; ++span) {
        const int heldTop = std::max(span->top, top);
        const int heldBottom = std::min(span->bottom, bottom);
        if (inside) {
            each(heldTop, heldBottom);
        } else if (from < heldTop) {
            each(from, heldTop - 1);
        }
        // from is the first row after the last held part, so each part not held lies between two
        // held ones.
        from = heldBottom + 1;
    }
    if (!inside && from <= bottom)
        each(from, bottom);
}

void SelectionOrder::OrderTheDrag() {
    m_spans.clear();
    // Each span of the start order keeps its place, less the rows deselected since.
    for (const Span& span : m_drag->start) {
        Parts(m_drag->deselected, span.top, span.bottom, false, [this](int top, int bottom) {
            m_spans.push_back({top, bottom});
        });
    }
    m_spans.insert(m_spans.end(), m_drag->selected.begin(), m_drag->selected.end());
    const int chosen = m_drag->chosen;
    if (Holds(m_spans, chosen)) {
        Take(m_spans, chosen, chosen);
        m_spans.push_back({chosen, chosen});
    }
}
