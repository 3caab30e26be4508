#include "GuiTest.h"

#include "DialogUnits.h"
#include "ListCtrl.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

#include <cmath>
#include <memory>

namespace {

class ListCtrlTest : public GuiTest {
protected:
    void Make(bool singleSelection) {
        list = std::make_unique<ListCtrl>(singleSelection);
        // Every change the list makes to its rows is checked against the model contract; a
        // breach ends the test run.
        tester = std::make_unique<QAbstractItemModelTester>(
            list->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        list->resize(400, 300);
        list->InsertColumn(0, "Name", 130);
        list->InsertColumn(1, "IP", 100);
        for (const char* name : {"alpha", "bravo", "charlie", "delta"})
            list->SetItemText(list->InsertItem(list->GetItemCount(), name), 1, "10.0.0.1");
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    }
    void TearDown() override {
        tester.reset();
        list.reset();
        GuiTest::TearDown();
    }
    void Click(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, rect.center());
    }
    void ClickBelowTheRows() {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(10, list->viewport()->height() - 5));
    }
    std::vector<QString> Names() const {
        std::vector<QString> names;
        for (int row = 0; row < list->GetItemCount(); ++row)
            names.push_back(list->GetItemText(row, 0));
        return names;
    }

    std::unique_ptr<ListCtrl> list;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// Widths come in pixels of Windows' dialog font, whose average letter is 6 pixels wide; each
// column gets as much in proportion to the list's own font.
TEST_F(ListCtrlTest, ColumnsAreAppendedWithTheirHeadingsAndWidths) {
    Make(false);
    EXPECT_EQ(list->InsertColumn(2, "Community", 90), 2);
    EXPECT_EQ(list->InsertColumn(0, "Refused", 10), -1);
    ASSERT_EQ(list->model()->columnCount(), 3);
    EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(), "Name");
    EXPECT_EQ(list->model()->headerData(2, Qt::Horizontal).toString(), "Community");
    const double scale = DialogUnits(list->font()).BaseUnits().width() / 6.0;
    EXPECT_EQ(list->horizontalHeader()->sectionSize(0), std::lround(130 * scale));
    EXPECT_EQ(list->horizontalHeader()->sectionSize(1), std::lround(100 * scale));
    EXPECT_EQ(list->horizontalHeader()->sectionSize(2), std::lround(90 * scale));
}

TEST_F(ListCtrlTest, RowsAreAddressedByIndexAndOutOfRangeCallsChangeNothing) {
    Make(false);
    EXPECT_EQ(list->InsertItem(99, "echo"), 4);
    EXPECT_EQ(list->InsertItem(1, "between"), 1);
    EXPECT_EQ(Names(),
              (std::vector<QString>{"alpha", "between", "bravo", "charlie", "delta", "echo"}));
    EXPECT_EQ(list->GetItemText(2, 1), "10.0.0.1");
    EXPECT_TRUE(list->SetItemText(0, 1, "192.168.1.20"));
    EXPECT_EQ(list->GetItemText(0, 1), "192.168.1.20");
    EXPECT_FALSE(list->SetItemText(6, 0, "x"));
    EXPECT_FALSE(list->SetItemText(0, 2, "x"));
    EXPECT_EQ(list->GetItemText(6, 0), "");
    EXPECT_TRUE(list->DeleteItem(1));
    EXPECT_FALSE(list->DeleteItem(-1));
    EXPECT_FALSE(list->DeleteItem(5));
    EXPECT_EQ(list->GetItemCount(), 5);
}

TEST_F(ListCtrlTest, SelectionMarkIsTheRowMostRecentlySelected) {
    Make(false);
    EXPECT_EQ(list->GetSelectionMark(), -1);
    Click(1);
    EXPECT_EQ(list->GetSelectionMark(), 1);
    Click(3, Qt::ControlModifier);
    EXPECT_EQ(list->GetSelectionMark(), 3);
    EXPECT_EQ(list->selectionModel()->selectedRows().size(), 2);
    // Deselecting the marked row falls back to the row selected before it.
    Click(3, Qt::ControlModifier);
    EXPECT_EQ(list->GetSelectionMark(), 1);
    Click(0, Qt::ShiftModifier);
    EXPECT_EQ(list->GetSelectionMark(), 0);
    ClickBelowTheRows();
    EXPECT_FALSE(list->selectionModel()->hasSelection());
    EXPECT_EQ(list->GetSelectionMark(), -1);
}

TEST_F(ListCtrlTest, OfARangeSelectedAtOnceTheClickedRowIsSelectedLast) {
    Make(false);
    Click(3);
    Click(0, Qt::ShiftModifier);
    EXPECT_EQ(list->selectionModel()->selectedRows().size(), 4);
    EXPECT_EQ(list->GetSelectionMark(), 0);
    // Then the rows of the range in order, after the row selected before them.
    Click(0, Qt::ControlModifier);
    EXPECT_EQ(list->GetSelectionMark(), 2);
    Click(2, Qt::ControlModifier);
    EXPECT_EQ(list->GetSelectionMark(), 1);
    Click(1, Qt::ControlModifier);
    EXPECT_EQ(list->GetSelectionMark(), 3);
    list->selectAll();
    EXPECT_EQ(list->selectionModel()->selectedRows().size(), 4);
    EXPECT_NE(list->GetSelectionMark(), -1);
}

TEST_F(ListCtrlTest, ACurrentRowWithoutASelectionIsNoMark) {
    Make(false);
    list->setCurrentIndex(list->model()->index(2, 0));
    list->clearSelection();
    ASSERT_EQ(list->currentIndex().row(), 2);
    EXPECT_EQ(list->GetSelectionMark(), -1);
}

TEST_F(ListCtrlTest, SelectionMarkFollowsItsRowAcrossInsertsAndDeletes) {
    Make(false);
    Click(2);
    list->InsertItem(0, "first");
    EXPECT_EQ(list->GetSelectionMark(), 3);
    list->DeleteItem(1);
    EXPECT_EQ(list->GetSelectionMark(), 2);
    list->DeleteItem(2);
    EXPECT_EQ(list->GetSelectionMark(), -1);
}

TEST_F(ListCtrlTest, ClickingSelectsWholeRowsAndNeverSorts) {
    Make(false);
    Click(3);
    ASSERT_EQ(list->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(list->selectionModel()->selectedIndexes().size(), 2);
    EXPECT_TRUE(list->selectionModel()->isRowSelected(3, {}));
    list->InsertItem(list->GetItemCount(), "aardvark");
    QTest::mouseClick(list->horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(list->horizontalHeader()->sectionPosition(0) + 10, 5));
    EXPECT_EQ(Names(), (std::vector<QString>{"alpha", "bravo", "charlie", "delta", "aardvark"}));
}

TEST_F(ListCtrlTest, SingleSelectionKeepsOneRow) {
    Make(true);
    Click(0);
    Click(2, Qt::ControlModifier);
    EXPECT_EQ(list->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(list->GetSelectionMark(), 2);
}

TEST_F(ListCtrlTest, SelectAllKeepsTheOrderOfTheRowsSelectedBefore) {
    Make(false);
    Click(1);
    Click(3, Qt::ControlModifier);
    list->selectAll();
    EXPECT_EQ(list->selectionModel()->selectedRows().size(), 4);
    // The rows newly selected come after the ones already selected, in order; the current row
    // was selected before, so it stays where it was.
    EXPECT_EQ(list->GetSelectionMark(), 2);
    Click(2, Qt::ControlModifier);
    EXPECT_EQ(list->GetSelectionMark(), 0);
    Click(0, Qt::ControlModifier);
    EXPECT_EQ(list->GetSelectionMark(), 3);
}

TEST_F(ListCtrlTest, ARowInsertedIntoASelectedRangeIsNotSelectedAndPartsItsOrder) {
    Make(false);
    Click(0);
    Click(2, Qt::ShiftModifier);
    list->InsertItem(1, "inserted");
    EXPECT_FALSE(list->selectionModel()->isRowSelected(1, {}));
    EXPECT_EQ(list->selectionModel()->selectedRows().size(), 3);
    EXPECT_EQ(list->GetSelectionMark(), 3);
    Click(3, Qt::ControlModifier);
    EXPECT_EQ(list->GetSelectionMark(), 2);
    Click(2, Qt::ControlModifier);
    EXPECT_EQ(list->GetSelectionMark(), 0);
}

// The keys of a list view, not of a spreadsheet: Home and End go to the first and last row, and
// Tab leaves the list for the next control.
TEST_F(ListCtrlTest, KeysMoveByRowsAndTabLeavesTheList) {
    Make(false);
    QWidget window;
    list->setParent(&window);
    auto* next = new QWidget(&window);
    next->setFocusPolicy(Qt::StrongFocus);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    list->setFocus();
    Click(1);
    const struct {
        Qt::Key key;
        int row;
    } moves[] = {{Qt::Key_End, 3}, {Qt::Key_Up, 2}, {Qt::Key_Home, 0}, {Qt::Key_Down, 1}};
    for (const auto& move : moves) {
        QTest::keyClick(list.get(), move.key);
        EXPECT_EQ(list->currentIndex().row(), move.row) << "key " << move.key;
        EXPECT_EQ(list->GetSelectionMark(), move.row) << "key " << move.key;
    }
    QTest::keyClick(list.get(), Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(list->currentIndex().row(), 1);
    list->setParent(nullptr);
}

// The rows are exactly as high as those of a tree widget showing the same texts, in every font.
TEST_F(ListCtrlTest, RowsAreAsHighAsAListViewsRows) {
    Make(false);
    QTreeWidget tree;
    tree.setRootIsDecorated(false);
    tree.setUniformRowHeights(true);
    tree.addTopLevelItem(new QTreeWidgetItem({"alpha"}));
    for (const int pointSize : {9, 14, 30}) {
        QFont font = list->font();
        font.setPointSize(pointSize);
        list->setFont(font);
        tree.setFont(font);
        EXPECT_EQ(list->rowHeight(0), tree.visualItemRect(tree.topLevelItem(0)).height())
            << pointSize << " pt";
        EXPECT_EQ(list->rowViewportPosition(3), 3 * list->rowHeight(0));
    }
}

} // namespace
