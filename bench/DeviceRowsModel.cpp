#include "bench/DeviceRowsModel.h"

DeviceRowsModel::DeviceRowsModel(int rows) {
    m_rows.reserve(rows);
    for (int row = 0; row < rows; ++row)
        m_rows.append(RowTexts(row));
}

int DeviceRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int DeviceRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 4;
}

QVariant DeviceRowsModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return m_rows[index.row()].value(index.column());
}

void DeviceRowsModel::Append() {
    const int row = int(m_rows.size());
    beginInsertRows({}, row, row);
    m_rows.append(RowTexts(row));
    endInsertRows();
}

void DeviceRowsModel::Rewrite(int row) {
    const QStringList texts = RowTexts(row);
    for (int column = 0; column < columnCount(); ++column) {
        m_rows[row][column] = texts[column];
        emit dataChanged(index(row, column), index(row, column), {Qt::DisplayRole});
    }
}

void DeviceRowsModel::Remove(int row) {
    beginRemoveRows({}, row, row);
    m_rows.remove(row);
    endRemoveRows();
}

// The texts the list shows for the benchmark's device n.
QStringList DeviceRowsModel::RowTexts(int row) {
    return {
        QStringLiteral("device-%1").arg(row),
        QStringLiteral("10.%1.%2.%3").arg(row / 65536 % 256).arg(row / 256 % 256).arg(row % 256),
        QStringLiteral("public"), QStringLiteral("3")};
}
