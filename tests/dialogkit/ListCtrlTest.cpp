#include "GuiTest.h"

#include "ListCtrl.h"

#include <QHeaderView>
#include <QTest>

#include <memory>

namespace {

class ListCtrlTest : public GuiTest {
protected:
    void Make(bool singleSelection) {
        list = std::make_unique<ListCtrl>(singleSelection);
        list->resize(400, 300);
        list->InsertColumn(0, "Name", 130);
        list->InsertColumn(1, "IP", 100);
        for (const char* name : {"alpha", "bravo", "charlie", "delta"})
            list->SetItemText(list->InsertItem(list->GetItemCount(), name), 1, "10.0.0.1");
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    }
    void TearDown() override {
        list.reset();
        GuiTest::TearDown();
    }
    void Click(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QRect rect = list->visualItemRect(list->topLevelItem(row));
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
};

TEST_F(ListCtrlTest, ColumnsAreAppendedWithTheirHeadingsAndWidths) {
    Make(false);
    EXPECT_EQ(list->InsertColumn(2, "Community", 90), 2);
    EXPECT_EQ(list->InsertColumn(0, "Refused", 10), -1);
    ASSERT_EQ(list->columnCount(), 3);
    EXPECT_EQ(list->headerItem()->text(0), "Name");
    EXPECT_EQ(list->headerItem()->text(2), "Community");
    EXPECT_EQ(list->header()->sectionSize(0), 130);
    EXPECT_EQ(list->header()->sectionSize(1), 100);
    EXPECT_EQ(list->header()->sectionSize(2), 90);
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
    EXPECT_EQ(list->selectedItems().size(), 2);
    // Deselecting the marked row falls back to the row selected before it.
    Click(3, Qt::ControlModifier);
    EXPECT_EQ(list->GetSelectionMark(), 1);
    Click(0, Qt::ShiftModifier);
    EXPECT_EQ(list->GetSelectionMark(), 0);
    ClickBelowTheRows();
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_EQ(list->GetSelectionMark(), -1);
}

TEST_F(ListCtrlTest, OfARangeSelectedAtOnceTheClickedRowIsSelectedLast) {
    Make(false);
    Click(3);
    Click(0, Qt::ShiftModifier);
    EXPECT_EQ(list->selectedItems().size(), 4);
    EXPECT_EQ(list->GetSelectionMark(), 0);
    // Then the rows of the range in order, after the row selected before them.
    Click(0, Qt::ControlModifier);
    EXPECT_EQ(list->GetSelectionMark(), 2);
    Click(2, Qt::ControlModifier);
    EXPECT_EQ(list->GetSelectionMark(), 1);
    Click(1, Qt::ControlModifier);
    EXPECT_EQ(list->GetSelectionMark(), 3);
    list->selectAll();
    EXPECT_EQ(list->selectedItems().size(), 4);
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
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->selectionModel()->selectedIndexes().size(), 2);
    EXPECT_TRUE(list->selectionModel()->isRowSelected(3, {}));
    list->InsertItem(list->GetItemCount(), "aardvark");
    QTest::mouseClick(list->header()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(list->header()->sectionPosition(0) + 10, 5));
    EXPECT_EQ(Names(), (std::vector<QString>{"alpha", "bravo", "charlie", "delta", "aardvark"}));
}

TEST_F(ListCtrlTest, SingleSelectionKeepsOneRow) {
    Make(true);
    Click(0);
    Click(2, Qt::ControlModifier);
    EXPECT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->GetSelectionMark(), 2);
}

} // namespace
