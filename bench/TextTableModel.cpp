#include "bench/TextTableModel.h"

int TextTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TextTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columns;
}

QVariant TextTableModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return m_rows[index.row()].value(index.column());
}

void TextTableModel::Append(const QStringList& texts) {
    const int row = int(m_rows.size());
    beginInsertRows({}, row, row);
    m_rows.append(texts);
    endInsertRows();
}

void TextTableModel::Rewrite(int row, const QStringList& texts) {
    for (int column = 0; column < m_columns; ++column) {
        m_rows[row][column] = texts.value(column);
        emit dataChanged(index(row, column), index(row, column), {Qt::DisplayRole});
    }
}

void TextTableModel::Remove(int row) {
    beginRemoveRows({}, row, row);
    m_rows.remove(row);
    endRemoveRows();
}
