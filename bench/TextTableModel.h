#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include <utility>

// A table of texts as a plain Qt program keeps one: a list of rows, each a list of its cells'
// texts, so that a row deleted moves the rows below, as the list's do.
class TextTableModel : public QAbstractTableModel {
public:
    TextTableModel(int columns, QList<QStringList> rows)
        : m_columns(columns), m_rows(std::move(rows)) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void Append(const QStringList& texts);
    // As the list rewrites a row: each of its cells in turn.
    void Rewrite(int row, const QStringList& texts);
    void Remove(int row);

private:
    int m_columns;
    QList<QStringList> m_rows;
};
