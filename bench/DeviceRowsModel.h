#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// The rows of Qt's own floor under the main window's list, kept as a plain Qt program keeps
// them: each row the texts of its cells, row n those of the benchmark's device n, so that a view
// of it draws the cells the list draws and a row deleted moves the rows below, as the list's do.
class DeviceRowsModel : public QAbstractTableModel {
public:
    explicit DeviceRowsModel(int rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void Append();
    // As the list rewrites a row: each of its cells in turn.
    void Rewrite(int row);
    void Remove(int row);

private:
    static QStringList RowTexts(int row);

    QList<QStringList> m_rows;
};
