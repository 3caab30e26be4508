#include "ListCtrl.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionFocusRect>

#include <algorithm>

ListCtrl::ListCtrl(bool singleSelection, QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(0);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSortingEnabled(false);
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(singleSelection ? SingleSelection : ExtendedSelection);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ListCtrl::OnSelectionChanged);
}

int ListCtrl::InsertColumn(int index, const QString& heading, int widthPx) {
    const int count = columnCount();
    if (index < count)
        return -1;
    setColumnCount(count + 1);
    headerItem()->setText(count, heading);
    headerItem()->setTextAlignment(count, Qt::AlignLeft | Qt::AlignVCenter);
    setColumnWidth(count, widthPx);
    return count;
}

int ListCtrl::InsertItem(int row, const QString& text) {
    row = std::clamp(row, 0, GetItemCount());
    auto* item = new QTreeWidgetItem;
    // Rows never have children; saying so spares the view a look for them in every relayout,
    // which walks all rows after each insert or delete.
    item->setFlags(item->flags() | Qt::ItemNeverHasChildren);
    item->setText(0, text);
    insertTopLevelItem(row, item);
    return row;
}

bool ListCtrl::SetItemText(int row, int column, const QString& text) {
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item || column < 0 || column >= columnCount())
        return false;
    item->setText(column, text);
    return true;
}

QString ListCtrl::GetItemText(int row, int column) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->text(column) : QString();
}

int ListCtrl::GetItemCount() const {
    return topLevelItemCount();
}

bool ListCtrl::DeleteItem(int row) {
    if (row < 0 || row >= GetItemCount())
        return false;
    delete takeTopLevelItem(row);
    return true;
}

int ListCtrl::GetSelectionMark() const {
    // A row deselected since (or deleted) no longer counts; the one selected before it does.
    while (!m_selectionOrder.empty()) {
        const QPersistentModelIndex& last = m_selectionOrder.back();
        if (last.isValid() && selectionModel()->isRowSelected(last.row(), last.parent()))
            return last.row();
        m_selectionOrder.pop_back();
    }
    return -1;
}

void ListCtrl::OnSelectionChanged(const QItemSelection& selected, const QItemSelection&) {
    std::erase_if(m_selectionOrder, [this](const QPersistentModelIndex& index) {
        return !index.isValid() || !selectionModel()->isRowSelected(index.row(), index.parent());
    });
    std::vector<int> rows;
    for (const QModelIndex& index : selected.indexes()) {
        if (std::find(rows.begin(), rows.end(), index.row()) == rows.end())
            rows.push_back(index.row());
    }
    // Of a range selected at once (Shift+click), the current row is the one the user chose last.
    const int current = currentIndex().row();
    std::stable_partition(rows.begin(), rows.end(), [current](int row) { return row != current; });
    for (int row : rows) {
        const QPersistentModelIndex index(model()->index(row, 0));
        std::erase(m_selectionOrder, index);
        m_selectionOrder.push_back(index);
    }
}

void ListCtrl::paintEvent(QPaintEvent* event) {
    QTreeWidget::paintEvent(event);
    // The focus shows on the current row; with no row current (an empty list) nothing would show
    // it, so the rows' area gets the focus frame, as a Windows list view draws it.
    if (!hasFocus() || currentIndex().isValid())
        return;
    QPainter painter(viewport());
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = viewport()->rect().adjusted(1, 1, -1, -1);
    option.backgroundColor = palette().color(QPalette::Base);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

void ListCtrl::focusInEvent(QFocusEvent* event) {
    QTreeWidget::focusInEvent(event);
    viewport()->update();
}

void ListCtrl::focusOutEvent(QFocusEvent* event) {
    QTreeWidget::focusOutEvent(event);
    viewport()->update();
}
