#include "bench/DeviceRowsModel.h"

int DeviceRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int DeviceRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns;
}

QVariant DeviceRowsModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const int row = index.row();
    switch (index.column()) {
    case 0:
        return QStringLiteral("device-%1").arg(row);
    case 1:
        return QStringLiteral("10.%1.%2.%3")
            .arg(row / 65536 % 256)
            .arg(row / 256 % 256)
            .arg(row % 256);
    case 2:
        return QStringLiteral("public");
    default:
        return QStringLiteral("3");
    }
}

void DeviceRowsModel::Append() {
    beginInsertRows({}, m_rows, m_rows);
    ++m_rows;
    endInsertRows();
}

void DeviceRowsModel::Rewrite(int row) {
    for (int column = 0; column < columns; ++column)
        emit dataChanged(index(row, column), index(row, column), {Qt::DisplayRole});
}

void DeviceRowsModel::Remove(int row) {
    beginRemoveRows({}, row, row);
    --m_rows;
    endRemoveRows();
}
