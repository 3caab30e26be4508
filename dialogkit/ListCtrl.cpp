#include "ListCtrl.h"

#include "DialogUnits.h"
#include "ListCtrlModel.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// A list view shows the focus on the whole current row, which the list draws itself; the cells
// draw none of their own.
class RowFocusDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem cell(option);
        cell.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, cell, index);
    }
};

} // namespace

ListCtrl::ListCtrl(bool singleSelection, QWidget* parent)
    : QTableView(parent), m_model(new ListCtrlModel(this)) {
    setModel(m_model);
    setItemDelegate(new RowFocusDelegate(this));
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    setSortingEnabled(false);
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(singleSelection ? SingleSelection : ExtendedSelection);
    setHorizontalScrollMode(ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    FitRowHeight();
    QHeaderView* headings = horizontalHeader();
    headings->setStretchLastSection(false);
    headings->setSectionsMovable(false);
    headings->setSectionsClickable(false);
    headings->setHighlightSections(false);
    headings->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A heading asks its selection model whether its column is selected every time it paints,
    // which walks every row of a selected range. The headings show no selection, so they get
    // one of their own that stays empty.
    headings->setSelectionModel(new QItemSelectionModel(m_model, headings));
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ListCtrl::OnSelectionChanged);
    connect(m_model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) {
                m_order.Inserted(first, last - first + 1);
            });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) { m_order.Removed(first, last); });
}

int ListCtrl::InsertColumn(int index, const QString& heading, int widthPx) {
    const int count = m_model->columnCount();
    if (index < count)
        return -1;
    m_model->AppendColumn(heading);
    setColumnWidth(count, DialogUnits(font()).FromWindowsPixels(widthPx));
    return count;
}

int ListCtrl::InsertItem(int row, const QString& text) {
    row = std::clamp(row, 0, GetItemCount());
    m_model->InsertRow(row, text);
    return row;
}

bool ListCtrl::SetItemText(int row, int column, const QString& text) {
    return m_model->SetText(row, column, text);
}

QString ListCtrl::GetItemText(int row, int column) const {
    return m_model->Text(row, column);
}

int ListCtrl::GetItemCount() const {
    return m_model->rowCount();
}

bool ListCtrl::DeleteItem(int row) {
    return m_model->RemoveRow(row);
}

int ListCtrl::GetSelectionMark() const {
    return m_order.Last();
}

void ListCtrl::OnSelectionChanged(const QItemSelection& selected,
                                  const QItemSelection& deselected) {
    for (const QItemSelectionRange& range : deselected)
        m_order.Deselect(range.top(), range.bottom());
    // Of a range selected at once (Shift+click), the current row is the one the user chose last.
    const int current = currentIndex().row();
    bool currentSelected = false;
    for (const QItemSelectionRange& range : selected) {
        if (range.top() <= current && current <= range.bottom()) {
            currentSelected = true;
            m_order.Select(range.top(), current - 1);
            m_order.Select(current + 1, range.bottom());
        } else {
            m_order.Select(range.top(), range.bottom());
        }
    }
    if (currentSelected)
        m_order.Select(current, current);
}

// The rows are as high as a list view's: the height of one line of text in a view item, not the
// taller row of a table's header.
void ListCtrl::FitRowHeight() {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = QStringLiteral("X");
    verticalHeader()->setDefaultSectionSize(
        style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height());
}

void ListCtrl::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        FitRowHeight();
}

// Qt repaints every row in view when the window is activated or deactivated. Where both states
// have the same colours, only the rows drawn as selected or current can look different.
bool ListCtrl::viewportEvent(QEvent* event) {
    const bool activation =
        event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate;
    if (!activation || !palette().isEqual(QPalette::Active, QPalette::Inactive))
        return QTableView::viewportEvent(event);
    UpdateMarkedRows();
    // The viewport handles the event itself, as the scroll area beneath the item view leaves it.
    return false;
}

void ListCtrl::UpdateMarkedRows() {
    const int first = rowAt(0);
    if (first == -1)
        return;
    int last = rowAt(viewport()->height() - 1);
    if (last == -1)
        last = GetItemCount() - 1;
    const int current = currentIndex().row();
    for (int row = first; row <= last; ++row) {
        if (row == current || selectionModel()->isRowSelected(row, {}))
            viewport()->update(0, rowViewportPosition(row), viewport()->width(), rowHeight(row));
    }
}

// Home and End go to the first and the last row, as in a list view, not along the row's cells.
QModelIndex ListCtrl::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    if (action == MoveHome || action == MoveEnd)
        modifiers |= Qt::ControlModifier;
    return QTableView::moveCursor(action, modifiers);
}

void ListCtrl::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(viewport());
    QStyleOptionFocusRect option;
    option.initFrom(this);
    const QModelIndex current = currentIndex();
    if (current.isValid()) {
        // The frame over the whole current row, drawn as a tree view draws it: whatever moved
        // the focus there, the mouse or the keyboard.
        const int row = current.row();
        const int left = columnViewportPosition(0);
        option.rect =
            QRect(left, rowViewportPosition(row), horizontalHeader()->length(), rowHeight(row));
        option.state |= QStyle::State_KeyboardFocusChange;
        if (selectionModel()->isRowSelected(row, {}))
            option.state |= QStyle::State_Selected;
        option.backgroundColor = palette().color(
            option.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
    } else {
        // With no row current (an empty list) nothing would show the focus, so the rows' area
        // gets the focus frame, as a Windows list view draws it.
        option.rect = viewport()->rect().adjusted(1, 1, -1, -1);
        option.backgroundColor = palette().color(QPalette::Base);
    }
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

void ListCtrl::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    viewport()->update();
}

void ListCtrl::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    viewport()->update();
}
