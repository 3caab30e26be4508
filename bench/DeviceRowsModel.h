#pragma once

#include <QAbstractTableModel>

// The rows of Qt's own floor under the main window's list: a model holding nothing but its number
// of rows, row n showing the texts of the benchmark's device n, so that a view of it draws the
// cells the list draws.
class DeviceRowsModel : public QAbstractTableModel {
public:
    explicit DeviceRowsModel(int rows) : m_rows(rows) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void Append();
    // As the list rewrites a row: each of its cells in turn.
    void Rewrite(int row);
    void Remove(int row);

private:
    static constexpr int columns = 4;
    int m_rows;
};
