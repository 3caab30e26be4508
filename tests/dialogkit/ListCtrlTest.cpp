#include "tests/dialogkit/GuiTest.h"

#include "dialogkit/DialogUnits.h"
#include "dialogkit/ListCtrl.h"
#include "tests/dialogkit/FocusFrame.h"
#include "tests/dialogkit/ListGestures.h"
#include "tests/dialogkit/ModalDriver.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

namespace {

class ListCtrlTest : public GuiTest {
protected:
    void Make(bool singleSelection) {
        Make(singleSelection, {"alpha", "bravo", "charlie", "delta"});
        list->resize(400, 300);
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    }
    // Rows named a, b, c and on, in a list that shows four of them at a time, with the focus.
    void MakeLetters(bool singleSelection, int rows) {
        std::vector<const char*> names;
        static const char* const letters[] = {"a", "b", "c", "d", "e", "f", "g", "h",
                                              "i", "j", "k", "l", "m", "n", "o", "p"};
        names.assign(letters, letters + rows);
        Make(singleSelection, names);
        list->resize(400, 300);
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        list->resize(400, list->height() - list->viewport()->height() + 4 * list->rowHeight(0));
        list->activateWindow();
        list->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(list.get()));
    }
    void Make(bool singleSelection, const std::vector<const char*>& names) {
        list = std::make_unique<ListCtrl>(singleSelection);
        // Every change the list makes to its rows is checked against the model contract; a
        // breach ends the test run.
        tester = std::make_unique<QAbstractItemModelTester>(
            list->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        list->InsertColumn(0, "Name", 130);
        list->InsertColumn(1, "IP", 100);
        for (const char* name : names)
            list->SetItemText(list->InsertItem(list->GetItemCount(), name), 1, "10.0.0.1");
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
    // A double-click as Qt delivers it, up to its last release: a press, its release, a press and
    // the double-click. Where that release goes is the caller's to say.
    void DoubleClickUpToTheRelease(Qt::MouseButton button, QPoint at) {
        QTest::mouseClick(list->viewport(), button, Qt::NoModifier, at);
        QTest::mousePress(list->viewport(), button, Qt::NoModifier, at);
        QTest::mouseDClick(list->viewport(), button, Qt::NoModifier, at);
    }
    // The selected rows as their position letters, from the top.
    QString SelectedLetters() const {
        QString letters;
        for (int row = 0; row < list->GetItemCount(); ++row) {
            if (list->selectionModel()->isRowSelected(row, {}))
                letters += QChar('a' + row);
        }
        return letters;
    }
    std::set<int> SelectedRows() const {
        std::set<int> rows;
        for (const QModelIndex& index : list->selectionModel()->selectedRows())
            rows.insert(index.row());
        return rows;
    }
    // The row a gesture chose: the row the mouse clicked, pressed, moved over or released on; the
    // row a key moved the focus to, unless Ctrl moved the focus alone (End moves it to the last
    // cell of the row, which is a move too); the row a typed letter found and made current, where
    // a row begins with it; the row the focus is on for Space and Ctrl+A. Other keys with Ctrl
    // choose none.
    int ChosenRow(const ListGesture& gesture, const QModelIndex& currentBefore) const {
        const QModelIndex current = list->currentIndex();
        if (gesture.MovesTheFocus())
            return current != currentBefore && !(gesture.modifiers & Qt::ControlModifier)
                       ? current.row()
                       : -1;
        if (gesture.Searches()) {
            const QChar letter('a' + (gesture.key - Qt::Key_A));
            for (int row = 0; row < list->GetItemCount(); ++row) {
                if (list->GetItemText(row, 0).startsWith(letter, Qt::CaseInsensitive))
                    return current.row();
            }
            return -1;
        }
        if (gesture.kind == ListGesture::Key)
            return gesture.key == Qt::Key_Space ||
                           (gesture.key == Qt::Key_A && gesture.modifiers == Qt::ControlModifier)
                       ? current.row()
                       : -1;
        return gesture.kind == ListGesture::ClickEmpty || gesture.kind == ListGesture::ClickBelow
                   ? -1
                   : gesture.rows.back();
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

// Rows given in one block land as InsertItem and SetItemText, row by row, would leave them, and the
// list tells its view of them as one change; texts beyond the columns are refused as SetItemText
// refuses them. The mark moves with its row. The list starts as alpha to delta, charlie marked.
TEST_F(ListCtrlTest, RowsInsertedInOneBlockReadAsRowsInsertedOneByOne) {
    struct Case {
        const char* what;
        int row;
        std::vector<QStringList> rows;
        int first;
        std::vector<QString> names;
        int mark;
    };
    const Case cases[] = {
        {"at the top",
         0,
         {{"x", "1"}, {"y", "2"}},
         0,
         {"x", "y", "alpha", "bravo", "charlie", "delta"},
         4},
        {"between rows",
         1,
         {{"x", "1"}, {"y", "2"}},
         1,
         {"alpha", "x", "y", "bravo", "charlie", "delta"},
         4},
        {"after the mark", 3, {{"x", "1"}}, 3, {"alpha", "bravo", "charlie", "x", "delta"}, 2},
        {"past the end", 99, {{"x", "1"}}, 4, {"alpha", "bravo", "charlie", "delta", "x"}, 2},
        {"before the start", -3, {{"x", "1"}}, 0, {"x", "alpha", "bravo", "charlie", "delta"}, 3},
        {"a name alone, and more texts than columns",
         4,
         {{"x"}, {"y", "2", "beyond"}},
         4,
         {"alpha", "bravo", "charlie", "delta", "x", "y"},
         2},
        {"no rows", 2, {}, 2, {"alpha", "bravo", "charlie", "delta"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Make(false);
        Click(2);
        ASSERT_EQ(list->GetSelectionMark(), 2);
        QSignalSpy inserted(list->model(), &QAbstractItemModel::rowsInserted);
        EXPECT_EQ(list->InsertItems(c.row, c.rows), c.first);
        EXPECT_EQ(Names(), c.names);
        for (int row = 0; row < list->GetItemCount(); ++row) {
            const int inBlock = row - c.first;
            const bool added = inBlock >= 0 && inBlock < int(c.rows.size());
            EXPECT_EQ(list->GetItemText(row, 1),
                      added ? c.rows[std::size_t(inBlock)].value(1) : QString("10.0.0.1"))
                << "row " << row;
            EXPECT_EQ(list->GetItemText(row, 2), QString()) << "row " << row;
        }
        ASSERT_EQ(inserted.size(), c.rows.empty() ? 0 : 1);
        if (!c.rows.empty()) {
            EXPECT_EQ(inserted.front().at(1).toInt(), c.first);
            EXPECT_EQ(inserted.front().at(2).toInt(), c.first + int(c.rows.size()) - 1);
        }
        EXPECT_EQ(list->GetSelectionMark(), c.mark);
        tester.reset();
        list.reset();
    }
}

// What a user's hands do, and the row the list then acts on: of the rows selected, the one the
// user selected last (clicked, dragged to or moved to), however the gesture changed the range.
// Eight rows a to h unless a case asks for fewer, four in view; "none" is no mark.
struct Sequence {
    bool singleSelection;
    const char* gestures;
    const char* selected;
    const char* mark;
    int rows = 8;
};

const Sequence sequences[] = {
    {false, "", "", "none"},
    {false, "click c", "c", "c"},
    {false, "click c, click e", "e", "e"},
    // Ctrl+click on and off; off falls back to the row selected before.
    {false, "click b, ctrl+click d", "bd", "d"},
    {false, "click b, ctrl+click d, ctrl+click d", "b", "b"},
    {false, "click b, ctrl+click d, ctrl+click b", "d", "d"},
    {false, "click b, ctrl+click d, ctrl+click a, ctrl+click d", "ab", "a"},
    {false, "click b, ctrl+click b", "", "none"},
    // Shift+click that extends, that shrinks from either end, that crosses the anchor.
    {false, "click b, shift+click d", "bcd", "d"},
    {false, "click d, shift+click a", "abcd", "a"},
    {false, "click d, shift+click a, shift+click b", "bcd", "b"},
    {false, "click a, shift+click d, shift+click c", "abc", "c"},
    {false, "click b, shift+click d, shift+click b", "b", "b"},
    {false, "click c, shift+click d, shift+click a", "abc", "a"},
    {false, "click c, shift+click a, shift+click d", "cd", "d"},
    {false, "click a, ctrl+click c, shift+click d", "acd", "d"},
    // Shift with the arrows, Home and End, Page Up and Page Down.
    {false, "click b, shift+down, shift+down", "bcd", "d"},
    {false, "click d, shift+click a, shift+down", "bcd", "b"},
    {false, "click b, shift+down, shift+down, shift+up", "bc", "c"},
    {false, "click c, shift+up, shift+up, shift+down, shift+down, shift+down", "cd", "d"},
    {false, "click c, shift+end", "cdefgh", "h"},
    {false, "click c, shift+end, shift+up", "cdefg", "g"},
    {false, "click c, shift+end, shift+home", "abc", "a"},
    {false, "click c, shift+home, shift+down", "bc", "b"},
    {false, "click b, shift+pagedown", "bcdef", "f"},
    {false, "click a, shift+end, shift+pageup", "abcd", "d"},
    {false, "click b, shift+pagedown, shift+pageup", "b", "b"},
    {false, "click h, shift+pageup", "defgh", "d"},
    {false, "click h, shift+home, shift+pagedown", "efgh", "e"},
    // A drag over rows and back, and across the row it started from.
    {false, "drag a..d", "abcd", "d"},
    {false, "drag a..d..b", "ab", "b"},
    {false, "drag d..a..c", "cd", "c"},
    {false, "drag b..a..d", "bcd", "d"},
    // Ctrl+arrows move the focus alone; Space and Ctrl+Space act on the row it reached.
    {false, "click b, ctrl+down, ctrl+down", "b", "b"},
    {false, "click b, ctrl+down, ctrl+down, ctrl+space", "bd", "d"},
    {false, "click b, ctrl+down, ctrl+down, ctrl+space, ctrl+space", "b", "b"},
    {false, "click b, ctrl+click d, ctrl+up, ctrl+up, space", "bd", "b"},
    // Ctrl+A keeps the user on the row they are on, selected before or not.
    {false, "ctrl+a", "abcdefgh", "a"},
    {false, "click c, ctrl+a", "abcdefgh", "c"},
    {false, "click b, ctrl+click d, ctrl+a", "abcdefgh", "d"},
    {false, "click b, ctrl+click d, ctrl+click d, ctrl+a", "abcdefgh", "d"},
    {false, "click b, ctrl+click d, ctrl+up, ctrl+a", "abcdefgh", "c"},
    {false, "click c, end", "h", "h"},
    {false, "click c, home", "a", "a"},
    {false, "click c, down, up, up", "b", "b"},
    // A key that finds the focus on its row already, nothing selected (as Tab into the list leaves
    // it), selects that row; with Ctrl it moves the focus alone.
    {false, "home", "a", "a"},
    {false, "up", "a", "a"},
    {false, "pageup", "a", "a"},
    {false, "shift+home", "a", "a"},
    {false, "ctrl+home", "", "none"},
    {false, "click h, end, ctrl+space, end", "h", "h"},
    {false, "click h, ctrl+space, down", "h", "h"},
    {false, "click h, ctrl+space, shift+pagedown", "h", "h"},
    {false, "click h, ctrl+space, ctrl+end", "", "none"},
    {false, "click b, click empty", "", "none"},
    {false, "click b, ctrl+click c, click below", "", "none", 3},
    // Typing a row's first letter moves there as an arrow does, with Shift too.
    {false, "click b, ctrl+click d, f", "f", "f"},
    {false, "click b, ctrl+click d, ctrl+click f, shift+b", "bd", "b"},
    {false, "click a, shift+click c, ctrl+click e, shift+b", "abc", "b"},
    {false, "click b, ctrl+click d, ctrl+up, ctrl+up, z", "bd", "d"},
    // End leaves the last cell of the row current; the search still goes by the rows' names.
    {false, "click c, end, b", "b", "b"},
    // A drag with Ctrl toggles every row it passes as the row pressed went; a Ctrl+click whose
    // pointer slips onto the next row and back before the release is that click.
    {false, "ctrl+drag e..c", "cde", "c"},
    {false, "click a, ctrl+drag e..c", "acde", "c"},
    {false, "click a, shift+click h, ctrl+drag c..e", "abfgh", "h"},
    {false, "click a, shift+click e, ctrl+drag c..d..c", "abde", "e"},
    {false, "click a, ctrl+drag c..d..c", "ac", "c"},
    {false, "click d, ctrl+click e, ctrl+drag c..d..c, ctrl+click c", "de", "e"},
    // Only the left button drags: a right click, whose release the menu it opens takes, is a
    // gesture of its own, and so is a press whose release the list never sees once the focus
    // has left it. The rows picked after either are ordered as picked.
    {false,
     "rightclick d, ctrl+up, ctrl+space, ctrl+up, ctrl+up, ctrl+space, ctrl+down, "
     "ctrl+space, ctrl+space",
     "acd", "a"},
    {false,
     "press d, leave, ctrl+up, ctrl+space, ctrl+up, ctrl+up, ctrl+space, ctrl+down, "
     "ctrl+space, ctrl+space, release b",
     "acd", "a"},
    // Rows deleted and inserted by the program move the mark with its row.
    {false, "click c, delete a", "b", "b"},
    {false, "click c, delete c", "", "none"},
    {false, "click c, delete e", "c", "c"},
    {false, "click b, ctrl+click e, delete e", "b", "b"},
    {false, "click a, shift+click c, insert b", "acd", "d"},
    {false, "click a, shift+click c, insert b, ctrl+click d", "ac", "c"},
    {false, "click c, insert a", "d", "d"},
    {false, "click d, shift+click a, shift+click b, delete c", "bc", "b"},
    // The single-selection list keeps one row, the one chosen last.
    {true, "click c", "c", "c"},
    {true, "click c, ctrl+click e", "e", "e"},
    {true, "click c, ctrl+click c", "", "none"},
    {true, "click c, shift+click e", "e", "e"},
    {true, "click c, down, down", "e", "e"},
    {true, "click c, shift+down", "d", "d"},
    {true, "click c, shift+pagedown", "g", "g"},
    {true, "click c, end", "h", "h"},
    {true, "click c, home", "a", "a"},
    {true, "up", "a", "a"},
    {true, "click h, end, ctrl+space, end", "h", "h"},
    {true, "click c, ctrl+space", "", "none"},
    {true, "click c, ctrl+a", "c", "c"},
    {true, "drag b..d..c", "c", "c"},
    {true, "click c, delete a", "b", "b"},
    // Qt keeps one row selected in a single-selection list: the next when the selected one goes.
    {true, "click c, delete c", "c", "c"},
    {true, "click h, delete h", "g", "g"},
    {true, "click c, delete e", "c", "c"},
};

TEST_F(ListCtrlTest, SelectionMarkIsTheRowTheUserSelectedLast) {
    for (const Sequence& sequence : sequences) {
        const QString text = QString::fromLatin1(sequence.gestures);
        SCOPED_TRACE((sequence.singleSelection ? "single selection: " : "") + text.toStdString());
        MakeLetters(sequence.singleSelection, sequence.rows);
        for (const ListGesture& gesture : ListGesture::Parse(text))
            gesture.Play(*list);
        EXPECT_EQ(SelectedLetters().toStdString(), sequence.selected);
        const int mark = list->GetSelectionMark();
        EXPECT_EQ(mark == -1 ? std::string("none") : std::string(1, char('a' + mark)),
                  sequence.mark);
        tester.reset();
        list.reset();
    }
}

// The rule of the mark, kept the plain way: every selected row, one by one, in the order it was
// selected. A gesture's newly selected rows follow from the top, then the row it chose. A drag
// counts from its press: after each of its steps the rows are in their order at the press, less
// those the drag deselected since, then those it selected since from the top, then the row it
// chose last; its release is a gesture of its own again.
class MarkRule {
public:
    void After(const std::set<int>& selected, int chosen) { Order(m_order, selected, chosen); }
    void Pressed(const std::set<int>& selected, int chosen) {
        After(selected, chosen);
        m_atPress = m_order;
        m_dragChosen = -1;
    }
    void Moved(const std::set<int>& selected, int chosen) {
        if (chosen != -1)
            m_dragChosen = chosen;
        m_order = m_atPress;
        Order(m_order, selected, m_dragChosen);
    }
    void Inserted(int at) {
        for (int& row : m_order)
            row += row >= at;
    }
    void Deleted(int at) {
        std::erase(m_order, at);
        for (int& row : m_order)
            row -= row > at;
    }
    int Mark() const { return m_order.empty() ? -1 : m_order.back(); }

private:
    static void Order(std::vector<int>& order, const std::set<int>& selected, int chosen) {
        std::erase_if(order, [&](int row) { return !selected.count(row); });
        for (const int row : selected) {
            if (std::find(order.begin(), order.end(), row) == order.end())
                order.push_back(row);
        }
        if (selected.count(chosen)) {
            std::erase(order, chosen);
            order.push_back(chosen);
        }
    }

    std::vector<int> m_order;
    std::vector<int> m_atPress;
    int m_dragChosen = -1;
};

// A gesture at random among those a user makes, on a list of count rows.
// A drag comes as its steps, each a gesture of its own.
std::vector<ListGesture> RandomGesture(QRandomGenerator& random, const ListCtrl& list, int count) {
    const auto pick = [&](int bound) { return int(random.bounded(bound)); };
    // Letters that find one row each ("b" to "j", and "i" the inserted rows too) and one that
    // finds none; not A, which with Ctrl selects all.
    static const Qt::Key keys[] = {Qt::Key_Up,     Qt::Key_Down,     Qt::Key_Home,  Qt::Key_End,
                                   Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Space, Qt::Key_B,
                                   Qt::Key_D,      Qt::Key_F,        Qt::Key_I,     Qt::Key_Z};
    static const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::NoModifier,
                                                      Qt::ShiftModifier, Qt::ControlModifier,
                                                      Qt::ShiftModifier | Qt::ControlModifier};
    ListGesture gesture;
    gesture.modifiers = modifiers[pick(std::size(modifiers))];
    switch (pick(count ? 12 : 2)) {
    case 0:
        gesture.kind = ListGesture::Insert;
        gesture.modifiers = {};
        gesture.rows = {pick(count + 1)};
        break;
    case 1:
        gesture.kind = ListGesture::Key;
        gesture.key = Qt::Key_A;
        gesture.modifiers = Qt::ControlModifier;
        break;
    case 2:
        gesture.kind = count ? ListGesture::Delete : ListGesture::Insert;
        gesture.modifiers = {};
        gesture.rows = {pick(count)};
        break;
    case 3: {
        // Over rows in view, as far as a hand drags without the list scrolling.
        const int top = std::max(0, list.rowAt(0));
        const int shown = std::min(count - top, 4);
        std::vector<ListGesture> steps;
        for (const ListGesture::Kind kind :
             {ListGesture::Press, ListGesture::Move, ListGesture::Move, ListGesture::Release}) {
            ListGesture step;
            step.kind = kind;
            step.modifiers = gesture.modifiers;
            step.rows = {kind == ListGesture::Release ? steps.back().rows[0] : top + pick(shown)};
            steps.push_back(step);
        }
        return steps;
    }
    case 4: {
        // Below the rows where they leave room, else beside them.
        const int last = count - 1;
        const bool room =
            list.rowViewportPosition(last) + list.rowHeight(last) + 2 < list.viewport()->height();
        gesture.kind = room && pick(2) ? ListGesture::ClickBelow : ListGesture::ClickEmpty;
        gesture.modifiers &= Qt::ControlModifier;
        break;
    }
    case 5:
    case 6:
    case 7:
        gesture.kind = ListGesture::Click;
        gesture.rows = {pick(count)};
        break;
    default:
        gesture.kind = ListGesture::Key;
        gesture.key = keys[pick(std::size(keys))];
        break;
    }
    return {gesture};
}

// Thousands of sequences of those gestures, with rows inserted and deleted between them, against
// the rule; the first sequence where the list and the rule part ways is the one printed.
TEST_F(ListCtrlTest, SelectionMarkFollowsTheRuleThroughRandomSequences) {
    QRandomGenerator random(20261217);
    // Each letter typed is a search of its own, as after a pause, not the next letter of a name:
    // a letter within the interval (counted in whole milliseconds) would go on the search before.
    const int searchInterval = QApplication::keyboardInputInterval();
    QApplication::setKeyboardInputInterval(0);
    const auto restore =
        qScopeGuard([&] { QApplication::setKeyboardInputInterval(searchInterval); });
    for (const bool singleSelection : {false, true}) {
        MakeLetters(singleSelection, 8);
        std::vector<ListGesture> played;
        for (int round = 0; round < 1500; ++round) {
            while (list->GetItemCount())
                list->DeleteItem(0);
            const int rows = 1 + int(random.bounded(10));
            for (int row = 0; row < rows; ++row)
                list->InsertItem(row, QString(QChar('a' + row)));
            list->setCurrentIndex({});
            MarkRule rule;
            played.clear();
            for (int step = 0, steps = 1 + int(random.bounded(8)); step < steps; ++step) {
                for (const ListGesture& gesture :
                     RandomGesture(random, *list, list->GetItemCount())) {
                    const QModelIndex currentBefore = list->currentIndex();
                    if (gesture.Searches())
                        QTest::qWait(1);
                    gesture.Play(*list);
                    played.push_back(gesture);
                    const int chosen = ChosenRow(gesture, currentBefore);
                    // A single-selection list selects the next row when its row goes.
                    if (gesture.kind == ListGesture::Insert) {
                        rule.Inserted(gesture.rows[0]);
                        rule.After(SelectedRows(), -1);
                    } else if (gesture.kind == ListGesture::Delete) {
                        rule.Deleted(gesture.rows[0]);
                        rule.After(SelectedRows(), -1);
                    } else if (gesture.kind == ListGesture::Press) {
                        rule.Pressed(SelectedRows(), chosen);
                    } else if (gesture.kind == ListGesture::Move) {
                        rule.Moved(SelectedRows(), chosen);
                    } else {
                        rule.After(SelectedRows(), chosen);
                    }
                    ASSERT_EQ(list->GetSelectionMark(), rule.Mark())
                        << (singleSelection ? "single selection, " : "") << rows
                        << " rows: " << ListGesture::Text(played).toStdString();
                }
            }
        }
        tester.reset();
        list.reset();
    }
}

// A double-click of the left button on a row tells that row, by then the mark; one of another
// button, or beside the rows, tells nothing.
TEST_F(ListCtrlTest, ALeftDoubleClickOnARowTellsThatRow) {
    const struct {
        const char* what;
        Qt::MouseButton button;
        bool onRow;
        bool tells;
    } cases[] = {
        {"the left button on c", Qt::LeftButton, true, true},
        {"the right button on c", Qt::RightButton, true, false},
        {"the left button beside the rows", Qt::LeftButton, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MakeLetters(false, 8);
        // The row told, and the mark when it is told.
        std::vector<std::pair<int, int>> told;
        QObject::connect(list.get(), &ListCtrl::RowDoubleClicked, list.get(),
                         [&](int row) { told.emplace_back(row, list->GetSelectionMark()); });
        const QPoint at = c.onRow ? list->visualRect(list->model()->index(2, 0)).center()
                                  : QPoint(list->horizontalHeader()->length() + 10, 10);
        ASSERT_LT(at.x(), list->viewport()->width());
        DoubleClickUpToTheRelease(c.button, at);
        QTest::mouseRelease(list->viewport(), c.button, Qt::NoModifier, at);
        using Told = std::vector<std::pair<int, int>>;
        EXPECT_EQ(told, (c.tells ? Told{{2, 2}} : Told{}));
        tester.reset();
        list.reset();
    }
}

// What a double-click opens takes the focus, and with it the release of the second press: rows
// picked once it has closed are ordered as picked, not as the steps of a drag.
TEST_F(ListCtrlTest, RowsPickedAfterWhatADoubleClickOpenedAreOrderedAsPicked) {
    MakeLetters(false, 8);
    QObject::connect(list.get(), &ListCtrl::RowDoubleClicked, list.get(), [&](int) {
        QDialog opened(list.get());
        opened.exec();
    });
    ModalDriver opened([](QWidget* modal) {
        QTest::mouseRelease(modal, Qt::LeftButton);
        qobject_cast<QDialog*>(modal)->reject();
    });
    DoubleClickUpToTheRelease(Qt::LeftButton,
                              list->visualRect(list->model()->index(3, 0)).center());
    ASSERT_TRUE(opened.Ran());
    for (const ListGesture& gesture :
         ListGesture::Parse("ctrl+up, ctrl+space, ctrl+up, ctrl+up, ctrl+space, ctrl+down, "
                            "ctrl+space, ctrl+space"))
        gesture.Play(*list);
    EXPECT_EQ(SelectedLetters().toStdString(), "acd");
    EXPECT_EQ(list->GetSelectionMark(), 0);
}

TEST_F(ListCtrlTest, ACurrentRowWithoutASelectionIsNoMark) {
    Make(false);
    list->setCurrentIndex(list->model()->index(2, 0));
    list->clearSelection();
    ASSERT_EQ(list->currentIndex().row(), 2);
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

// The list's rows cut out of a picture of its whole window, in the picture's pixels; cut from the
// window's origin, so that two pictures at a fractional scale share their grid of pixels.
QImage Rows(const ListCtrl& list, const QImage& window) {
    const qreal scale = list.devicePixelRatioF();
    const QRect rows(list.viewport()->mapTo(list.window(), QPoint()), list.viewport()->size());
    return window
        .copy(QRectF(QPointF(rows.topLeft()) * scale, QSizeF(rows.size()) * scale).toRect())
        .convertToFormat(QImage::Format_RGB32);
}

// The rows as the screen shows them, painted change by change as the window repaints.
QImage ShownRows(ListCtrl& list) {
    QApplication::processEvents();
    QWidget* window = list.window();
    return Rows(list, window->screen()->grabWindow(window->winId()).toImage());
}

// How many pixels of the rows on screen differ from the rows painted whole: what a change left
// behind.
int PixelsLeftBehind(ListCtrl& list) {
    const QImage shown = ShownRows(list);
    const QImage whole = Rows(list, list.window()->grab().toImage());
    if (shown.size() != whole.size())
        return whole.width() * whole.height();
    int differ = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
            differ += shown.pixel(x, y) != whole.pixel(x, y);
    }
    return differ;
}

// A window of the list below a button that has the focus.
class ListWindow {
public:
    explicit ListWindow(ListCtrl& list) : m_list(list) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(button);
        layout->addWidget(&list);
        window.resize(400, 300);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        button->setFocus();
    }
    ~ListWindow() { m_list.setParent(nullptr); }

    QWidget window;
    QPushButton* button = new QPushButton(QStringLiteral("before"), &window);

private:
    ListCtrl& m_list;
};

// Whether the top edges, or the bottom edges, of some of the list's first rows fall inside a
// device pixel of its window, which a row then shares with the row beside it.
bool SomeEdgeFallsInsideADevicePixel(const ListCtrl& list, int rows, bool bottom) {
    const qreal scale = list.devicePixelRatioF();
    const int origin = list.viewport()->mapTo(list.window(), QPoint()).y();
    for (int row = 0; row < rows; ++row) {
        const qreal edge =
            (origin + list.rowViewportPosition(row) + (bottom ? list.rowHeight(row) : 0)) * scale;
        if (edge != std::round(edge))
            return true;
    }
    return false;
}

// The focus frame spans the whole current row, and only that row shows it, whatever moved it. At
// a fractional scale the fonts' row heights put the edges of the rows the focus leaves, top and
// bottom, inside device pixels, where a frame drawn across the edge would stay behind.
TEST_F(ListCtrlTest, OnlyTheCurrentRowShowsTheFocusFrame) {
    bool topInside = false;
    bool bottomInside = false;
    for (const int points : {8, 9, 12}) {
        for (const bool singleSelection : {false, true}) {
            SCOPED_TRACE(std::to_string(points) + " pt, " +
                         (singleSelection ? "single selection" : "extended selection"));
            Make(singleSelection, {"alpha", "bravo", "charlie", "delta", "echo"});
            QFont font = list->font();
            font.setPointSize(points);
            list->setFont(font);
            {
                ListWindow shown(*list);
                topInside = topInside || SomeEdgeFallsInsideADevicePixel(*list, 4, false);
                bottomInside = bottomInside || SomeEdgeFallsInsideADevicePixel(*list, 4, true);
                QTest::keyClick(shown.button, Qt::Key_Tab);
                ASSERT_TRUE(list->hasFocus());
                EXPECT_EQ(PixelsLeftBehind(*list), 0) << "Tab into the list";
                const struct {
                    Qt::Key key;
                    Qt::KeyboardModifiers modifiers;
                } keys[] = {{Qt::Key_Down, {}},
                            {Qt::Key_Down, {}},
                            {Qt::Key_Down, {}},
                            {Qt::Key_Up, Qt::ControlModifier},
                            {Qt::Key_Home, Qt::ShiftModifier},
                            {Qt::Key_End, {}}};
                for (const auto& key : keys) {
                    QTest::keyClick(list.get(), key.key, key.modifiers);
                    EXPECT_EQ(PixelsLeftBehind(*list), 0)
                        << QKeySequence(key.key | key.modifiers).toString().toStdString();
                }
                Click(1, Qt::ControlModifier);
                EXPECT_EQ(PixelsLeftBehind(*list), 0) << "Ctrl+click";
            }
            tester.reset();
            list.reset();
        }
    }
    const qreal scale = QApplication::primaryScreen()->devicePixelRatio();
    if (scale != std::round(scale)) {
        EXPECT_TRUE(topInside) << "no row's top edge fell inside a device pixel at " << scale;
        EXPECT_TRUE(bottomInside) << "no row's bottom edge fell inside a device pixel at " << scale;
    }
}

// A focused list shows where its focus is, as a keyboard user moves it: on its current row,
// selected or not, and on its rows' area when it has no row, in a light and a dark palette. The
// focus is a dotted frame around the whole row in the row's own text colour, which sets it off
// from the same row without the focus.
TEST_F(ListCtrlTest, TheFocusFrameStandsOutOnEveryRow) {
    for (const bool dark : {false, true}) {
        for (const bool singleSelection : {false, true}) {
            SCOPED_TRACE(std::string(dark ? "dark palette, " : "default palette, ") +
                         (singleSelection ? "single selection" : "extended selection"));
            Make(singleSelection, {"alpha", "bravo", "charlie"});
            {
                ListWindow shown(*list);
                if (dark)
                    shown.window.setPalette(DarkPalette());
                // The list with the focus and without, its rows painted whole; the focus leaves
                // for the button before the list and comes back, by the keyboard.
                const auto check = [&](const QRect& frame, QPalette::ColorRole role,
                                       const char* what) {
                    ASSERT_TRUE(list->hasFocus()) << what;
                    const QImage focused = Rows(*list, shown.window.grab().toImage());
                    QTest::keyClick(list.get(), Qt::Key_Backtab);
                    ASSERT_TRUE(shown.button->hasFocus()) << what;
                    const QImage unfocused = Rows(*list, shown.window.grab().toImage());
                    QTest::keyClick(shown.button, Qt::Key_Tab);
                    EXPECT_TRUE(FocusFrame(focused, unfocused)
                                    .Outlines(FocusFrame::InPicture(*list, frame),
                                              list->palette().color(QPalette::Active, role)))
                        << what;
                };
                const auto rowRect = [&](int row) {
                    return QRect(list->columnViewportPosition(0), list->rowViewportPosition(row),
                                 list->horizontalHeader()->length(), list->rowHeight(row));
                };
                // Tab makes the first row current without selecting it.
                QTest::keyClick(shown.button, Qt::Key_Tab);
                ASSERT_FALSE(list->selectionModel()->isRowSelected(0, {}));
                check(rowRect(0), QPalette::Text, "the first row, not selected");
                QTest::keyClick(list.get(), Qt::Key_Down);
                ASSERT_TRUE(list->selectionModel()->isRowSelected(1, {}));
                check(rowRect(1), QPalette::HighlightedText, "the second row, selected");

                QTest::keyClick(list.get(), Qt::Key_Backtab);
                while (list->GetItemCount())
                    list->DeleteItem(0);
                QTest::keyClick(shown.button, Qt::Key_Tab);
                check(list->viewport()->rect().adjusted(1, 1, -1, -1), QPalette::Text,
                      "the empty list");
            }
            tester.reset();
            list.reset();
        }
    }
}

// After the window is deactivated and activated again the rows show what a full repaint shows,
// with the same colours in both states and with others. Qt draws the rows of a list without the
// focus in their inactive colours in an active window too, so only a list with the focus looks
// different while its window is inactive.
TEST_F(ListCtrlTest, RowsDrawRightAfterTheWindowIsDeactivatedAndActivatedAgain) {
    for (const bool distinct : {false, true}) {
        for (const bool focused : {false, true}) {
            SCOPED_TRACE(std::string(distinct ? "distinct palettes" : "equal palettes") +
                         (focused ? ", the list focused" : ""));
            Make(false, {"alpha", "bravo", "charlie", "delta", "echo"});
            QPalette palette = list->palette();
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                const auto colorRole = QPalette::ColorRole(role);
                palette.setBrush(QPalette::Inactive, colorRole,
                                 palette.brush(QPalette::Active, colorRole));
            }
            if (distinct) {
                palette.setColor(QPalette::Inactive, QPalette::Highlight, Qt::darkGreen);
                palette.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::yellow);
            }
            list->setPalette(palette);
            ASSERT_EQ(list->palette().isEqual(QPalette::Active, QPalette::Inactive), !distinct);
            {
                ListWindow shown(*list);
                Click(1);
                Click(3, Qt::ControlModifier);
                if (!focused)
                    shown.button->setFocus();
                ASSERT_EQ(list->hasFocus(), focused);
                ASSERT_EQ(PixelsLeftBehind(*list), 0);
                const QImage active = ShownRows(*list);

                QWidget other;
                other.show();
                other.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
                EXPECT_EQ(PixelsLeftBehind(*list), 0) << "deactivated";
                EXPECT_EQ(ShownRows(*list) != active, focused) << "the rows while inactive";
                shown.window.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&shown.window));
                EXPECT_EQ(PixelsLeftBehind(*list), 0) << "activated again";
                EXPECT_EQ(ShownRows(*list), active) << "the rows active again";
                other.close();
            }
            tester.reset();
            list.reset();
        }
    }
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
