#pragma once

#include "dialogkit/DialogUnits.h"
#include "dialogkit/SelectionOrder.h"

#include <QString>
#include <QStringList>
#include <QTableView>

#include <optional>
#include <vector>

class ListCtrlModel;

// A report-view list: rows of texts under column headings, whole rows selected, never sorted.
// Rows are addressed by index; the selection mark is, of the rows selected now, the one the user
// selected most recently (the row clicked or moved to), or -1 when nothing is selected. The rows
// live in a model of the list's own; the view is a table, as a screen reader announces it, drawn as
// the rows of a list view.
class ListCtrl : public QTableView {
    Q_OBJECT
public:
    explicit ListCtrl(bool singleSelection, QWidget* parent = nullptr);

    // Columns are appended; an index before an existing column is refused with -1. The width is
    // in pixels of Windows' dialog font, and the column gets as much in proportion to the list's
    // dialog units: those of its own font, or those its dialog gives; never less than a cell
    // showing widest, the longest text the column is meant to show whole, needs.
    int InsertColumn(int index, const QString& heading, int widthPx, const QString& widest = {});
    // The units of the dialog the list lies in, which may run wider than its own font's; the
    // columns scale with them from now on.
    void SetDialogUnits(const DialogUnits& units);
    // Inserts at row (clamped to the end) and returns the new row's index.
    int InsertItem(int row, const QString& text);
    // Inserts rows of texts, each row's column by column, at row (clamped to the end) as one
    // change, as many InsertItem and SetItemText calls would leave them; returns the first new
    // row's index.
    int InsertItems(int row, std::vector<QStringList> rows);
    bool SetItemText(int row, int column, const QString& text);
    QString GetItemText(int row, int column) const;
    int GetItemCount() const;
    bool DeleteItem(int row);
    int GetSelectionMark() const;
    // Lays the list out now for its font, style, size and columns: Qt leaves the rows' layout and
    // the scroll bars' places to later passes of the event loop, after the window's next paint,
    // which then paints the list again. A window calls it once its layout is done.
    void LayOutNow();

    void keyboardSearch(const QString& search) override;

signals:
    // The left button double-clicked a row, which a list view's owner opens as its Edit does.
    void RowDoubleClicked(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void MarkChosenRow();
    void UpdateRow(int row);
    void FitRowHeight();
    bool FitColumn(int column);
    void FitColumns(int first, int last);
    void FitAllColumns();
    QSize CellSize(const QString& text) const;

    ListCtrlModel* m_model;
    // Each column's width as given, in pixels of Windows' dialog font, and its widest text.
    struct Column {
        int widthPx;
        QString widest;
    };
    std::vector<Column> m_columns;
    std::optional<DialogUnits> m_dialogUnits;
    // The height of every row, in pixels; 0 until the first is fitted.
    int m_rowHeight = 0;
    SelectionOrder m_order;
    // The row that the event in hand (a press, a drag's step, a release, a key) chose; back to
    // -1 once that event is handled and the row marked.
    mutable int m_chosenRow = -1;
    // A search moves to the row it finds as a program would, through setCurrentIndex, which
    // asks for the selection command without an event.
    bool m_searching = false;
    // The row the event in hand double-clicked, told once the event is handled; else -1.
    int m_doubleClickedRow = -1;
};
