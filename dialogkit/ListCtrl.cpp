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
    connect(model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& parent, int first, int last) {
                if (!parent.isValid()) {
                    const auto count = static_cast<std::size_t>(last) - first + 1;
                    m_selectedAt.insert(m_selectedAt.begin() + first, count, 0);
                }
            });
    connect(model(), &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex& parent, int first, int last) {
                if (!parent.isValid()) {
                    m_selectedAt.erase(m_selectedAt.begin() + first,
                                       m_selectedAt.begin() + last + 1);
                }
            });
    connect(model(), &QAbstractItemModel::modelReset, this,
            [this] { m_selectedAt.assign(std::size_t(GetItemCount()), 0); });
}

// The tree widget clears its model after this object's members are gone.
ListCtrl::~ListCtrl() {
    disconnect(model(), nullptr, this, nullptr);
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
    // Of the rows selected now, the one selected last: a row deselected since (or deleted) no
    // longer counts, and the one selected before it does.
    int mark = -1;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            if (mark == -1 || SelectedAt(row) > SelectedAt(mark))
                mark = row;
        }
    }
    return mark;
}

void ListCtrl::OnSelectionChanged(const QItemSelection& selected, const QItemSelection&) {
    // Of a range selected at once (Shift+click), the current row is the one the user chose last.
    const int current = currentIndex().row();
    bool currentSelected = false;
    for (const QItemSelectionRange& range : selected) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            if (row == current) {
                currentSelected = true;
            } else {
                Stamp(row);
            }
        }
    }
    if (currentSelected)
        Stamp(current);
}

void ListCtrl::Stamp(int row) {
    if (std::size_t(row) < m_selectedAt.size())
        m_selectedAt[std::size_t(row)] = ++m_selections;
}

std::uint64_t ListCtrl::SelectedAt(int row) const {
    return std::size_t(row) < m_selectedAt.size() ? m_selectedAt[std::size_t(row)] : 0;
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
