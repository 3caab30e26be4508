#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// The rows of a ListCtrl: texts by row and column under column headings. A row keeps only the
// texts set on it; a column it has no text for reads as empty.
class ListCtrlModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void AppendColumn(const QString& heading);
    // row must lie in [0, rowCount()].
    void InsertRow(int row, const QString& text);
    // Rows of texts, column by column, inserted at row (in [0, rowCount()]) as one change; texts
    // beyond the last column are dropped, as SetText refuses them.
    void InsertRows(int row, std::vector<QStringList> rows);
    bool SetText(int row, int column, const QString& text);
    QString Text(int row, int column) const;
    bool RemoveRow(int row);

private:
    std::vector<QString> m_headings;
    // Qt's list moves the rows after one removed or inserted as one block of memory; a vector of
    // vectors moved them one at a time, which made a Delete grow with the list.
    QList<QStringList> m_rows;
};
