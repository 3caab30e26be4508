#pragma once

#include <QString>
#include <QTreeWidget>

#include <cstdint>
#include <vector>

// A report-view list: rows of texts under column headings, whole rows selected, never sorted.
// Rows are addressed by index; the selection mark is the row the user selected most recently
// that is still selected, or -1 when nothing is selected.
class ListCtrl : public QTreeWidget {
    Q_OBJECT
public:
    explicit ListCtrl(bool singleSelection, QWidget* parent = nullptr);
    ~ListCtrl() override;

    // Columns are appended; an index before an existing column is refused with -1.
    int InsertColumn(int index, const QString& heading, int widthPx);
    // Inserts at row (clamped to the end) and returns the new row's index.
    int InsertItem(int row, const QString& text);
    bool SetItemText(int row, int column, const QString& text);
    QString GetItemText(int row, int column) const;
    int GetItemCount() const;
    bool DeleteItem(int row);
    int GetSelectionMark() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void Stamp(int row);
    std::uint64_t SelectedAt(int row) const;

    // Per row, when it was last selected, counted in selections; kept in step with inserts and
    // deletes. The selection model says which rows are selected, so a selection of any size costs
    // one pass over its rows.
    std::vector<std::uint64_t> m_selectedAt;
    std::uint64_t m_selections = 0;
};
