/*
 * Holds a table of texts: one heading per column and, for each row, a list of texts that may be
 * shorter than the column count. Each change is wrapped in the model's begin and end notifications
 * so that views follow it, and SetText emits dataChanged for the one cell it writes. Only the root
 * has rows or columns.
 */
#include "dialogkit/ListCtrlModel.h"

#include <utility>

int ListCtrlModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells have no children, so only the root reports rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ListCtrlModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_headings.size());
}

QVariant ListCtrlModel::data(const QModelIndex& index, int role) const {
    // Only display text is served, and checkIndex turns away an index that is invalid, out of
    // range or from another model.
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    return Text(index.row(), index.column());
}

QVariant ListCtrlModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= int(m_headings.size()))
        return {};
    if (role == Qt::DisplayRole)
        return m_headings[std::size_t(section)];
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags ListCtrlModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void ListCtrlModel::AppendColumn(const QString& heading) {
    // Columns are only appended, so the new column's index is the current count.
    const int column = int(m_headings.size());
    beginInsertColumns({}, column, column);
    m_headings.push_back(heading);
    endInsertColumns();
}

void ListCtrlModel::InsertRow(int row, const QString& text) {
    beginInsertRows({}, row, row);
    m_rows.insert(row, QStringList{text});
    endInsertRows();
}

void ListCtrlModel::InsertRows(int row, std::vector<QStringList> rows) {
    if (rows.empty())
        return;
    // One notification covers the whole block: three rows inserted at row 2 are announced as rows
    // 2 to 4.
    beginInsertRows({}, row, row + int(rows.size()) - 1);
    m_rows.insert(row, qsizetype(rows.size()), QStringList());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        QStringList& texts = m_rows[row + qsizetype(i)];
        texts = std::move(rows[i]);
        // Texts beyond the last column are cut off, and a row with fewer texts is left short.
        if (texts.size() > qsizetype(m_headings.size()))
            texts.resize(qsizetype(m_headings.size()));
    }
    endInsertRows();
}

bool ListCtrlModel::SetText(int row, int column, const QString& text) {
    if (row < 0 || row >= int(m_rows.size()) || column < 0 || column >= int(m_headings.size()))
        return false;
    QStringList& texts = m_rows[row];
    // A row grows only as far as the column written: setting column 2 on a row with one text pads
    // it to three.
    if (column >= texts.size())
        texts.resize(column + 1);
    texts[column] = text;
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
    return true;
}

QString ListCtrlModel::Text(int row, int column) const {
    if (row < 0 || row >= int(m_rows.size()) || column < 0)
        return {};
    const QStringList& texts = m_rows[row];
    return column < texts.size() ? texts[column] : QString();
}

bool ListCtrlModel::RemoveRow(int row) {
    if (row < 0 || row >= int(m_rows.size()))
        return false;
    beginRemoveRows({}, row, row);
    m_rows.remove(row);
    endRemoveRows();
    return true;
}
