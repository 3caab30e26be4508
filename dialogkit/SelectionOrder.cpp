#include "SelectionOrder.h"

void SelectionOrder::Select(int top, int bottom) {
    if (top > bottom)
        return;
    Deselect(top, bottom);
    m_spans.push_back({top, bottom});
}

void SelectionOrder::Deselect(int top, int bottom) {
    for (auto span = m_spans.begin(); span != m_spans.end();) {
        if (span->bottom < top || span->top > bottom) {
            ++span;
            continue;
        }
        const Span above{span->top, top - 1};
        const Span below{bottom + 1, span->bottom};
        // The rows above were selected before the rows below; both keep their place.
        if (above.top <= above.bottom && below.top <= below.bottom) {
            *span = below;
            span = m_spans.insert(span, above) + 2;
        } else if (above.top <= above.bottom) {
            *span++ = above;
        } else if (below.top <= below.bottom) {
            *span++ = below;
        } else {
            span = m_spans.erase(span);
        }
    }
}

void SelectionOrder::Inserted(int first, int count) {
    for (auto span = m_spans.begin(); span != m_spans.end(); ++span) {
        if (span->top >= first) {
            span->top += count;
            span->bottom += count;
        } else if (span->bottom >= first) {
            // The new rows are not selected: they part the span.
            const Span above{span->top, first - 1};
            *span = {first + count, span->bottom + count};
            span = m_spans.insert(span, above) + 1;
        }
    }
}

void SelectionOrder::Removed(int first, int last) {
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
