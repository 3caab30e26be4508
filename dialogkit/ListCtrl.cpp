#include "dialogkit/ListCtrl.h"

#include "dialogkit/DialogUnits.h"
#include "dialogkit/FocusRectStyle.h"
#include "dialogkit/ListCtrlModel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include <algorithm>
#include <utility>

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

bool MovesTheFocus(int key) {
    static const int keys[] = {Qt::Key_Home, Qt::Key_End,    Qt::Key_Up,
                               Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown};
    return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}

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

int ListCtrl::InsertColumn(int index, const QString& heading, int widthPx, const QString& widest) {
    const int count = m_model->columnCount();
    if (index < count)
        return -1;
    m_model->AppendColumn(heading);
    m_columns.push_back({widthPx, widest});
    FitColumns(count, count);
    return count;
}

void ListCtrl::SetDialogUnits(const DialogUnits& units) {
    m_dialogUnits = units;
    FitAllColumns();
}

void ListCtrl::FitAllColumns() {
    FitColumns(0, int(m_columns.size()) - 1);
}

// Qt repaints a resized column and lays the scroll bars out again on a timer of its own, which
// runs after the window's next paint and so has the list painted twice; the list does both at
// once.
void ListCtrl::FitColumns(int first, int last) {
    bool resized = false;
    {
        const QSignalBlocker quiet(horizontalHeader());
        for (int column = first; column <= last; ++column)
            resized = FitColumn(column) || resized;
    }
    if (resized) {
        updateGeometries();
        viewport()->update();
    }
}

// A column in proportion to the font may still be too narrow for its widest text where the
// style's cell margins, the same at every size, take more of a small font's column. True where
// the width changed.
bool ListCtrl::FitColumn(int column) {
    const DialogUnits units = m_dialogUnits ? *m_dialogUnits : DialogUnits(font());
    const Column& given = m_columns[column];
    int width = units.FromWindowsPixels(given.widthPx);
    if (!given.widest.isEmpty())
        width = std::max(width, CellSize(given.widest).width());
    if (width == columnWidth(column))
        return false;
    setColumnWidth(column, width);
    return true;
}

void ListCtrl::LayOutNow() {
    executeDelayedItemsLayout();
    // The scroll bars that the rows' layout showed or hid take their places.
    QCoreApplication::sendPostedEvents(this, QEvent::LayoutRequest);
}

int ListCtrl::InsertItem(int row, const QString& text) {
    row = std::clamp(row, 0, GetItemCount());
    m_model->InsertRow(row, text);
    return row;
}

int ListCtrl::InsertItems(int row, std::vector<QStringList> rows) {
    row = std::clamp(row, 0, GetItemCount());
    m_model->InsertRows(row, std::move(rows));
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
    // Rows selected at once follow one another from the top; the row the user chose among them
    // goes last once the event that selected them is handled.
    QList<QItemSelectionRange> ranges = selected;
    std::sort(ranges.begin(), ranges.end(),
              [](const QItemSelectionRange& a, const QItemSelectionRange& b) {
                  return a.top() < b.top();
              });
    for (const QItemSelectionRange& range : ranges)
        m_order.Select(range.top(), range.bottom());
}

// Every press, move and release of the mouse, every key of the view and every search asks here
// what to do with the row it reached; a command that selects or toggles makes that row the user's
// choice, whether the step then grows, shrinks or cuts the selection. A press on a row already
// selected leaves the selection as it is, for a drag to change, and still chooses the row.
QItemSelectionModel::SelectionFlags ListCtrl::selectionCommand(const QModelIndex& index,
                                                               const QEvent* event) const {
    const QItemSelectionModel::SelectionFlags command = QTableView::selectionCommand(index, event);
    if ((!event && !m_searching) || !index.isValid())
        return command;
    const bool selects = command & (QItemSelectionModel::Select | QItemSelectionModel::Toggle);
    const bool pressOnSelected =
        event && event->type() == QEvent::MouseButtonPress && selectionModel()->isSelected(index);
    if (selects || pressOnSelected)
        m_chosenRow = index.row();
    return command;
}

// Once the event has changed the selection, the row it chose is the one selected last, also
// where it was selected already (Space on a selected row, a range shrunk to it).
void ListCtrl::MarkChosenRow() {
    const int row = std::exchange(m_chosenRow, -1);
    if (row != -1)
        m_order.Choose(row);
}

// The row a typed letter finds is chosen as a row an arrow key reaches, with Shift or without.
// Qt searches the current cell's column; a list view finds rows by their first column, whichever
// cell of the row a click or End left current.
void ListCtrl::keyboardSearch(const QString& search) {
    const QModelIndex current = currentIndex();
    if (current.column() > 0) {
        selectionModel()->setCurrentIndex(current.siblingAtColumn(0),
                                          QItemSelectionModel::NoUpdate);
    }
    m_searching = true;
    QTableView::keyboardSearch(search);
    m_searching = false;
    MarkChosenRow();
}

void ListCtrl::keyPressEvent(QKeyEvent* event) {
    // Select all keeps the user on the row they are on.
    if (event->matches(QKeySequence::SelectAll))
        m_chosenRow = currentIndex().row();
    QTableView::keyPressEvent(event);
    // A key that moves the focus but finds it on its row already (Home on the first row, Up
    // there) still selects that row, as in a list view, so the focus frame is never alone on a
    // row that Edit and Delete pass over. With Ctrl the key moves the focus alone, as meant.
    if (MovesTheFocus(event->key()) && !(event->modifiers() & Qt::ControlModifier) &&
        currentIndex().isValid() && !selectionModel()->hasSelection()) {
        selectionModel()->select(currentIndex(),
                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
        m_chosenRow = currentIndex().row();
    }
    MarkChosenRow();
}

// The rows are as high as a list view's: the height of one line of text in a view item, not the
// taller row of a table's header. Every row has that height, set for all rows at once: the header
// is given the height while it has no rows and then makes them all in one block, where resizing
// them in place would go row by row and tell the view of each, work that grows with the list.
void ListCtrl::FitRowHeight() {
    const int height = CellSize(QStringLiteral("X")).height();
    if (height == m_rowHeight)
        return;
    m_rowHeight = height;
    QHeaderView* rows = verticalHeader();
    rows->setModel(nullptr);
    QItemSelectionModel* withoutRows = rows->selectionModel();
    rows->setDefaultSectionSize(height);
    rows->setModel(m_model);
    // Each model comes to the header with a selection model of its own; it goes back to the list's.
    QItemSelectionModel* withRows = rows->selectionModel();
    rows->setSelectionModel(selectionModel());
    delete withoutRows;
    delete withRows;
}

// The size of a view item showing one line of text.
QSize ListCtrl::CellSize(const QString& text) const {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = text;
    return style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this);
}

void ListCtrl::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        FitRowHeight();
        FitAllColumns();
        // A change of the application's style reaches the list's own parts (its scroll bars, its
        // headings) after the list, in no set order, and each then asks for a layout; the list is
        // laid out once all have had it, before the window repaints.
        QMetaObject::invokeMethod(this, &ListCtrl::LayOutNow, Qt::QueuedConnection);
    }
}

// Qt repaints every row in view when the window is activated or deactivated, twice for every
// dialog the window opens. Where both states have the same colours nothing looks different: the
// rows keep their colours, and the focus frame comes and goes with the focus, whose own events
// repaint the rows.
bool ListCtrl::viewportEvent(QEvent* event) {
    const bool activation =
        event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate;
    if (activation && palette().isEqual(QPalette::Active, QPalette::Inactive))
        return false;
    // From a press of the left button to its release the mouse is one gesture: a drag's steps
    // move the selection from where it began to where it ends, and rows the pointer slips over
    // and leaves again change nothing (a Ctrl+click whose pointer wavers is that click). Only the
    // left button drags; another's release may go to the menu its press opened, so its press
    // ends a drag rather than beginning one.
    const QEvent::Type type = event->type();
    const auto* mouse = dynamic_cast<QMouseEvent*>(event);
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    if (type == QEvent::MouseButtonRelease || (press && mouse->button() != Qt::LeftButton))
        m_order.EndDrag();
    const bool handled = QTableView::viewportEvent(event);
    // The mouse reaches the view through its viewport; the other events the viewport gets come
    // also while a gesture is under way (a scroll it causes), before it has selected its row.
    if (mouse)
        MarkChosenRow();
    if (press && mouse->button() == Qt::LeftButton)
        m_order.BeginDrag();
    // Told only now, with the row marked and the drag begun: what the owner opens takes the
    // focus, which ends the drag, and the release then goes to it.
    if (const int row = std::exchange(m_doubleClickedRow, -1); row != -1)
        emit RowDoubleClicked(row);
    return handled;
}

void ListCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid())
        m_doubleClickedRow = index.row();
}

// Home and End go to the first and the last row, as in a list view, not along the row's cells.
QModelIndex ListCtrl::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    if (action == MoveHome || action == MoveEnd)
        modifiers |= Qt::ControlModifier;
    return QTableView::moveCursor(action, modifiers);
}

// The list draws the focus frame across the whole current row, where Qt repaints only the cell
// the focus left and the one it reached.
void ListCtrl::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    UpdateRow(previous.row());
    UpdateRow(current.row());
}

void ListCtrl::UpdateRow(int row) {
    // At a fractional scale a row's edge falls inside a device pixel, which the row beside it
    // shares; the frame keeps to the device pixels wholly inside its row, which the row's own
    // repaint covers.
    if (row != -1)
        viewport()->update(0, rowViewportPosition(row), viewport()->width(), rowHeight(row));
}

void ListCtrl::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(viewport());
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
        // With no row current (an empty list) nothing would show the focus, so the rows' area
        // gets the focus frame, as a Windows list view draws it.
        FocusRectStyle::DrawFocusRect(painter, viewport()->rect().adjusted(1, 1, -1, -1),
                                      palette().color(QPalette::Text));
        return;
    }
    // The dotted frame over the whole current row, whatever moved the focus there, the mouse or
    // the keyboard, in the row's own text colour: the style's frame is drawn in the highlight
    // colour, which vanishes on a selected row.
    const int row = current.row();
    const bool selected = selectionModel()->isRowSelected(row, {});
    FocusRectStyle::DrawFocusRect(
        painter,
        QRect(columnViewportPosition(0), rowViewportPosition(row), horizontalHeader()->length(),
              rowHeight(row)),
        palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
}

void ListCtrl::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    viewport()->update();
}

void ListCtrl::focusOutEvent(QFocusEvent* event) {
    // A release the list will not see: a drag under way ends here.
    m_order.EndDrag();
    QTableView::focusOutEvent(event);
    viewport()->update();
}
