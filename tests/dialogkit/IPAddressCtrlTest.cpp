#include "tests/dialogkit/GuiTest.h"
#include "tests/dialogkit/ModalDriver.h"
#include "tests/dialogkit/PasteWays.h"

#include "dialogkit/IPAddressCtrl.h"
#include "dialogkit/MessageBeep.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

namespace {

struct Address {
    int filled;
    std::array<int, 4> fields;
};

Address read(const IPAddressCtrl& ctrl) {
    unsigned char f[4] = {9, 9, 9, 9};
    const int filled = ctrl.GetAddress(f[0], f[1], f[2], f[3]);
    return {filled, {f[0], f[1], f[2], f[3]}};
}

// The widget as a screen of that scale shows it.
QImage Picture(QWidget& widget, qreal scale) {
    QImage image((QSizeF(widget.size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    widget.render(&image);
    return image;
}

// Types as a person does: each key goes to whatever has the focus now.
void type(const char* keys) {
    for (const char* k = keys; *k; ++k)
        QTest::keyClick(QApplication::focusWidget(), *k);
}

QList<QLineEdit*> fieldsOf(IPAddressCtrl& ctrl) {
    return ctrl.findChildren<QLineEdit*>();
}

// The four fields as the user sees them, dotted, the field with the focus marked with its caret
// "|" and, where its text is selected, the selection's other end "^": "1|92.168.1.20" has the
// caret after the 1 of the first field, "^192|.168.1.20" that field's text selected.
QString Shown(const QList<QLineEdit*>& fields) {
    QStringList shown;
    for (QLineEdit* field : fields) {
        QString text = field->text();
        if (field->hasFocus()) {
            const int caret = field->cursorPosition();
            const int start = field->selectionStart();
            const int anchor = start < 0 ? -1 : start == caret ? field->selectionEnd() : start;
            // The later mark first, so that the earlier one keeps its place.
            for (int at : {std::max(caret, anchor), std::min(caret, anchor)}) {
                if (at >= 0)
                    text.insert(at, at == caret ? QLatin1Char('|') : QLatin1Char('^'));
            }
        }
        shown << text;
    }
    return shown.join(QLatin1Char('.'));
}

// Puts the fields into the state that Shown writes.
void Show(const QList<QLineEdit*>& fields, const QString& shown) {
    const QStringList texts = shown.split(QLatin1Char('.'));
    for (int i = 0; i < fields.size(); ++i) {
        QString text = texts[i];
        const int caretMark = static_cast<int>(text.indexOf(QLatin1Char('|')));
        const int anchorMark = static_cast<int>(text.indexOf(QLatin1Char('^')));
        text.remove(QLatin1Char('|')).remove(QLatin1Char('^'));
        fields[i]->setText(text);
        if (caretMark < 0)
            continue;
        fields[i]->setFocus();
        const int caret = anchorMark >= 0 && anchorMark < caretMark ? caretMark - 1 : caretMark;
        const int anchor = anchorMark > caretMark ? anchorMark - 1 : anchorMark;
        if (anchor < 0)
            fields[i]->setCursorPosition(caret);
        else
            fields[i]->setSelection(anchor, caret - anchor);
    }
}

// One thing the user does in the focused field: typed characters, a key, or a paste with Ctrl+V.
struct Step {
    enum Kind { Typed, Key, Pasted } kind;
    QString text;
    int key = 0;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;

    void Do() const {
        switch (kind) {
        case Typed:
            ModalDriver::TypeText(text);
            break;
        case Key:
            ModalDriver::Type(key, modifiers);
            break;
        case Pasted:
            QApplication::clipboard()->setText(text);
            ModalDriver::Type(Qt::Key_V, Qt::ControlModifier);
            break;
        }
    }

    std::string Name() const {
        switch (kind) {
        case Typed:
            return "type " + text.toStdString();
        case Key:
            return QKeySequence(key | modifiers).toString().toStdString();
        case Pasted:
            return "paste " + text.toStdString();
        }
        return {};
    }
};

Step Typed(const char* text) {
    return {Step::Typed, QString::fromUtf8(text)};
}
Step Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return {Step::Key, {}, key, modifiers};
}
Step Pasted(const char* text) {
    return {Step::Pasted, QString::fromUtf8(text)};
}

// A dialog with an edit, the address control and another edit, in that tab order.
class IPAddressCtrlTest : public GuiTest {
protected:
    void SetUp() override { Build(); }

    // Builds the dialog anew, in the application's layout direction of the moment.
    void Build() {
        dialog = std::make_unique<QDialog>();
        auto* layout = new QVBoxLayout(dialog.get());
        before = new QLineEdit(dialog.get());
        ctrl = new IPAddressCtrl(dialog.get());
        after = new QLineEdit(dialog.get());
        layout->addWidget(before);
        layout->addWidget(ctrl);
        layout->addWidget(after);
        QWidget::setTabOrder(before, ctrl);
        QWidget::setTabOrder(ctrl, after);
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        fields = fieldsOf(*ctrl);
        ASSERT_EQ(fields.size(), 4);
        ctrl->setFocus();
    }

    void TearDown() override {
        dialog.reset();
        GuiTest::TearDown();
    }

    QWidget* focused() const { return QApplication::focusWidget(); }

    std::unique_ptr<QDialog> dialog;
    QLineEdit* before = nullptr;
    IPAddressCtrl* ctrl = nullptr;
    QLineEdit* after = nullptr;
    QList<QLineEdit*> fields;
};

TEST_F(IPAddressCtrlTest, TypingFillsFieldsAndMovesOnDotOrThirdDigit) {
    type("192");
    EXPECT_EQ(focused(), fields[1]) << "a third digit moves on";
    type(".");
    EXPECT_EQ(focused(), fields[1]) << "a dot in an empty field stays";
    type("1.");
    EXPECT_EQ(focused(), fields[2]) << "a dot moves on";
    type("0.20");
    const Address a = read(*ctrl);
    EXPECT_EQ(a.filled, 4);
    EXPECT_EQ(a.fields, (std::array<int, 4>{192, 1, 0, 20}));
}

TEST_F(IPAddressCtrlTest, AValueOver255IsTurnedAwayWithABeepAndOnlyDigitsCount) {
    const int beeps = MessageBeepCount();
    type("999");
    EXPECT_EQ(fields[0]->text(), "99");
    EXPECT_EQ(focused(), fields[0]) << "the focus stays in the field";
    type(".a-7");
    EXPECT_EQ(fields[1]->text(), "7");
    EXPECT_EQ(MessageBeepCount() - beeps, 3);
}

// Keys and pastes change only what the user typed: a dot, a digit too many, a Backspace or a
// pasted text never shifts, overwrites or mixes up the rest of the address.
TEST_F(IPAddressCtrlTest, KeysAndPastesEditOnlyWhatIsTyped) {
    const struct {
        const char* start;
        Step step;
        const char* after;
        int beeps;
        const char* clipboard = nullptr;
    } cases[] = {
        // A dot moves on from a field that holds digits, with the caret past their start.
        {"1|92.168.1.20", Typed("."), "192.^168|.1.20", 0},
        {"192|.168.1.20", Key(Qt::Key_Period, Qt::KeypadModifier), "192.^168|.1.20", 0},
        {"192|.168.1.20", Key(Qt::Key_Comma, Qt::KeypadModifier), "192.^168|.1.20", 0},
        {"192.|.1.20", Typed("1."), "192.1.^1|.20", 0},
        // Anywhere else it does nothing.
        {"|192.168.1.20", Typed("."), "|192.168.1.20", 0},
        {"^192|.168.1.20", Typed("."), "^192|.168.1.20", 0},
        {"192.|.1.20", Typed("."), "192.|.1.20", 0},
        // In the last field, where it would move on, it beeps: an address has no fifth field.
        {"192.168.1.2|0", Typed("."), "192.168.1.2|0", 1},
        {"1.2.3.4|", Typed(".5"), "1.2.3.45|", 1},
        {"1.2.255.|", Typed("."), "1.2.255.|", 0},
        // A full field takes no further digit, wherever its caret; a selection is replaced.
        {"1|92.168.1.20", Typed("5"), "1|92.168.1.20", 1},
        {"|192.168.1.20", Typed("5"), "|192.168.1.20", 1},
        {"192|.168.1.20", Typed("5"), "192|.168.1.20", 1},
        {"^192|.168.1.20", Typed("5"), "5|.168.1.20", 0},
        {"1^92|.168.1.20", Typed("7"), "17|.168.1.20", 0},
        // Only a third digit typed at a field's end moves on.
        {"10.20|.30.40", Typed("5"), "10.205.^30|.40", 0},
        {"10.|20.30.40", Typed("1"), "10.1|20.30.40", 0},
        {"10.2|0.30.40", Typed("1"), "10.21|0.30.40", 0},
        // A digit that would take a field past 255 changes nothing, at the end, before other
        // digits or over part of them; pasted too.
        {"10.99|.30.40", Typed("9"), "10.99|.30.40", 1},
        {"10.25|.30.40", Typed("6"), "10.25|.30.40", 1},
        {"10.0.0.|25", Typed("9"), "10.0.0.|25", 1},
        {"10.|99.30.40", Typed("3"), "10.|99.30.40", 1},
        {"10.20.2^5|0.40", Typed("9"), "10.20.2^5|0.40", 1},
        {"10.25|.30.40", Typed("5"), "10.255.^30|.40", 0},
        {"192.|.1.20", Pasted("300"), "192.|.1.20", 1},
        {"192.2|.1.20", Pasted("56"), "192.2|.1.20", 1},
        // Digits of other scripts read as 0: they are refused as letters are.
        {"|.168.1.20", Typed("١٩٢"), "|.168.1.20", 3},
        {"1|.168.1.20", Typed("９a"), "1|.168.1.20", 2},
        // Backspace at a field's start deletes the last digit of the field before.
        {"192.|168.1.20", Key(Qt::Key_Backspace), "19|.168.1.20", 0},
        {"192.|.1.20", Key(Qt::Key_Backspace), "19|..1.20", 0},
        {"|192.168.1.20", Key(Qt::Key_Backspace), "|192.168.1.20", 0},
        {"192.|168^.1.20", Key(Qt::Key_Backspace), "192.|.1.20", 0},
        // Left and Right leave a field only from its edge, never over a selection.
        {"^192|.168.1.20", Key(Qt::Key_Right), "192|.168.1.20", 0},
        {"192|.168.1.20", Key(Qt::Key_Right), "192.|168.1.20", 0},
        {"192.|168^.1.20", Key(Qt::Key_Left), "192.|168.1.20", 0},
        {"192.|168.1.20", Key(Qt::Key_Left), "192|.168.1.20", 0},
        // A pasted address fills all four fields, with a prefix length or a port left off.
        {"|...", Pasted("172.16.254.3"), "172.16.254.3|", 0},
        {"1|92.168.1.20", Pasted("192.168.1.10/24"), "192.168.1.10|", 0},
        {"192.168.|1.20", Pasted("10.20.30.40:161"), "10.20.30.40|", 0},
        {"^192|.168.1.20", Pasted(" \t172.16.254.3\n"), "172.16.254.3|", 0},
        {"192.168.1.2|0", Pasted("010.000.001.009"), "10.0.1.9|", 0},
        // Any other text of more than digits changes nothing and beeps.
        {"1|92.168.1.20", Pasted("10,20,30,40"), "1|92.168.1.20", 1},
        {"^192|.168.1.20", Pasted("router"), "^192|.168.1.20", 1},
        {"192.|168.1.20", Pasted("192.168.1.300"), "192.|168.1.20", 1},
        {"192.|168.1.20", Pasted("10.0.0"), "192.|168.1.20", 1},
        {"192.|168.1.20", Pasted("1.2.3.4.5"), "192.|168.1.20", 1},
        {"192.|168.1.20", Pasted("10.0.0.1/33"), "192.|168.1.20", 1},
        {"192.|168.1.20", Pasted("10.0.0.1:65536"), "192.|168.1.20", 1},
        {"192.|168.1.20", Pasted("10.0.0.1 10.0.0.2"), "192.|168.1.20", 1},
        {"192.|.1.20", Pasted("١٩٢.١٦٨.١.١٠"), "192.|.1.20", 1},
        {"192.|.1.20", Pasted("１９２.１６８.１.１０"), "192.|.1.20", 1},
        // Digits alone go in as typed ones do.
        {"192.|.1.20", Pasted("16"), "192.16|.1.20", 0},
        {"192.|.1.20", Pasted("168"), "192.168.^1|.20", 0},
        {"192.^168|.1.20", Pasted("10"), "192.10|.1.20", 0},
        {"192.|.1.20", Pasted("1234"), "192.|.1.20", 1},
        {"192.1|.1.20", Pasted("234"), "192.1|.1.20", 1},
        {"192.|.1.20", Pasted("١٢"), "192.|.1.20", 1},
        // Copy without a selection copies the whole address as it shows, blanks too.
        {"192.1|68.1.20", Key(Qt::Key_C, Qt::ControlModifier), "192.1|68.1.20", 0, "192.168.1.20"},
        {"192.|.1.", Key(Qt::Key_C, Qt::ControlModifier), "192.|.1.", 0, "192..1."},
        {"192.1^6|8.1.20", Key(Qt::Key_C, Qt::ControlModifier), "192.1^6|8.1.20", 0, "6"},
    };
    for (const auto& c : cases) {
        Show(fields, c.start);
        ASSERT_EQ(Shown(fields).toStdString(), c.start);
        QApplication::clipboard()->setText(QStringLiteral("as before"));
        const int beeps = MessageBeepCount();
        c.step.Do();
        const std::string done = std::string(c.start) + ", " + c.step.Name();
        EXPECT_EQ(Shown(fields).toStdString(), c.after) << done;
        EXPECT_EQ(MessageBeepCount() - beeps, c.beeps) << done;
        if (c.clipboard) {
            EXPECT_EQ(QApplication::clipboard()->text().toStdString(), c.clipboard) << done;
        }
    }
}

// The ways a line edit takes a paste, and the context menu's Copy, act as Ctrl+V and Ctrl+C do;
// the X11 selection and the clipboard each paste their own text.
TEST_F(IPAddressCtrlTest, EveryWayToPasteOrCopyActsOnTheWholeAddress) {
    // The clipboard's text, the selection's, and the address after a paste of each.
    const struct {
        QString clipboard;
        QString selection;
        const char* afterClipboard;
        const char* afterSelection;
    } texts[] = {{"10.0.0.1/8", "172.16.0.9", "10.0.0.1|", "172.16.0.9|"},
                 {"router", "10.0.0.1/8", "192.1|68.1.20", "10.0.0.1|"},
                 {"10.0.0.1/8", "router", "10.0.0.1|", "192.1|68.1.20"}};
    for (const PasteWay& way : PasteWays()) {
        // A drop goes into the field it falls on, as typed digits do.
        if (way.drop)
            continue;
        for (const auto& text : texts) {
            Show(fields, "192.1|68.1.20");
            QApplication::clipboard()->setText(text.clipboard);
            if (QApplication::clipboard()->supportsSelection())
                QApplication::clipboard()->setText(text.selection, QClipboard::Selection);
            way.paste();
            const bool fromClipboard = way.source == QClipboard::Clipboard;
            EXPECT_EQ(Shown(fields).toStdString(),
                      fromClipboard ? text.afterClipboard : text.afterSelection)
                << way.name << ", "
                << (fromClipboard ? text.clipboard : text.selection).toStdString();
        }
    }

    Show(fields, "192.1|68..20");
    TriggerContextMenuAction("&Copy");
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "192.168..20");
    Show(fields, "192.^168|..20");
    TriggerContextMenuAction("&Copy");
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "168");
}

TEST_F(IPAddressCtrlTest, BlankFieldsReadAsZeroAndAreNotCounted) {
    EXPECT_EQ(read(*ctrl).filled, 0);
    EXPECT_EQ(read(*ctrl).fields, (std::array<int, 4>{0, 0, 0, 0}));
    type("10.0.");
    QTest::keyClick(focused(), Qt::Key_Right);
    type("7");
    const Address a = read(*ctrl);
    EXPECT_EQ(a.filled, 3);
    EXPECT_EQ(a.fields, (std::array<int, 4>{10, 0, 0, 7}));
}

// A screen reader may edit a field's text past the keys, as a setText; what it leaves there reads
// as a filled field only where it is a value the field could have been typed to.
TEST_F(IPAddressCtrlTest, TextAScreenReaderPutsInCountsOnlyAsDigitsUpTo255) {
    const struct {
        const char* inserted;
        int filled;
    } cases[] = {{"1", 4}, {"1.", 3}, {"9", 3}, {"٣", 3}, {"+", 3}};
    for (const auto& c : cases) {
        ctrl->SetWindowText("10.20.30.40");
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(fields[1]);
        ASSERT_NE(accessible->editableTextInterface(), nullptr);
        accessible->editableTextInterface()->insertText(0, QString::fromUtf8(c.inserted));
        const Address a = read(*ctrl);
        EXPECT_EQ(a.filled, c.filled) << c.inserted;
        if (a.filled < 4) {
            EXPECT_EQ(a.fields[1], 0) << c.inserted;
        }
    }
}

// The control reads a text it is given as it reads one pasted into it: an address whole, or none.
TEST_F(IPAddressCtrlTest, SetWindowTextReadsAnAddressAsAPasteDoes) {
    const struct {
        const char* text;
        int filled;
        std::array<int, 4> fields;
    } cases[] = {
        {"10.0.0.5", 4, {10, 0, 0, 5}},
        {"255.255.255.255", 4, {255, 255, 255, 255}},
        {"0.0.0.0", 4, {0, 0, 0, 0}},
        {"010.000.001.009", 4, {10, 0, 1, 9}},
        {"10.0.0.1/24", 4, {10, 0, 0, 1}},
        {"10.20.30.40:161", 4, {10, 20, 30, 40}},
        {" 10.0.0.5\n", 4, {10, 0, 0, 5}},
        // No field is made up from a text that is no address.
        {"1a2.3.4.5", 0, {0, 0, 0, 0}},
        {"1.2.3", 0, {0, 0, 0, 0}},
        {"300.1.2.3", 0, {0, 0, 0, 0}},
        {"", 0, {0, 0, 0, 0}},
        {"1.2.3.4.5", 0, {0, 0, 0, 0}},
        {"256.255.0.1", 0, {0, 0, 0, 0}},
        // Digits of other scripts would read as 0.
        {"١٩٢.168.1.1", 0, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        ctrl->SetWindowText("9.9.9.9");
        ctrl->SetWindowText(c.text);
        const Address a = read(*ctrl);
        EXPECT_EQ(a.filled, c.filled) << c.text;
        EXPECT_EQ(a.fields, c.fields) << c.text;
        // Nor does a field show them, as a value that is not there.
        for (const QLineEdit* field : fields) {
            const QString shown = field->text();
            EXPECT_TRUE(std::all_of(shown.begin(), shown.end(), [](QChar digit) {
                return digit >= '0' && digit <= '9';
            })) << c.text;
        }
    }
}

// The box is drawn as the edits beside it are: its fields and dots are drawn inside its frame,
// never over it, so its top edge shows no mark above a field or a dot at any scale or font.
TEST_F(IPAddressCtrlTest, TheTopEdgeOfTheFrameIsWholeAtEveryScaleAndFont) {
    ctrl->SetWindowText("192.168.1.20");
    // An edit of the box's size in the same window, where neither has the focus.
    auto* edit = new QLineEdit(dialog.get());
    edit->show();
    after->setFocus();
    for (const qreal points : {7.0, 9.0, 16.0}) {
        QFont font = dialog->font();
        font.setPointSizeF(points);
        ctrl->setFont(font);
        edit->setFont(font);
        dialog->adjustSize();
        QCoreApplication::processEvents();
        edit->resize(ctrl->size());
        for (const qreal scale : {1.0, 1.25, 1.5, 2.0}) {
            SCOPED_TRACE(testing::Message() << points << " pt at scale " << scale);
            const QImage box = Picture(*ctrl, scale);
            const QImage line = Picture(*edit, scale);
            // The edit's top edge: as many rows as its frame draws above its base colour.
            const QRgb base = edit->palette().color(QPalette::Base).rgba();
            int rows = 0;
            while (rows < line.height() / 2 && line.pixel(line.width() / 2, rows) != base)
                ++rows;
            ASSERT_GT(rows, 0) << "the edit has a frame";
            int marks = 0;
            for (int y = 0; y < rows; ++y) {
                for (int x = 0; x < line.width(); ++x)
                    marks += box.pixel(x, y) != line.pixel(x, y);
            }
            EXPECT_EQ(marks, 0) << "pixels of the top edge not drawn as the edit's";
        }
    }
}

TEST_F(IPAddressCtrlTest, IsOneTabStop) {
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_EQ(focused(), fields[0]);
    type("1.2");
    ASSERT_EQ(focused(), fields[1]);
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(focused(), after);
    QTest::keyClick(after, Qt::Key_Backtab);
    EXPECT_EQ(focused(), fields[0]);
    fields[2]->setFocus();
    QTest::keyClick(focused(), Qt::Key_Backtab);
    EXPECT_EQ(focused(), before);
}

// Whether the application is right to left before the control is made (as when the program
// starts in such a language) or turns so afterwards.
TEST_F(IPAddressCtrlTest, ReadsLeftToRightInARightToLeftLayout) {
    const auto restore = qScopeGuard([] { QApplication::setLayoutDirection(Qt::LeftToRight); });
    for (const bool mirroredFirst : {true, false}) {
        SCOPED_TRACE(mirroredFirst ? "made under a mirrored application" : "mirrored after");
        QApplication::setLayoutDirection(mirroredFirst ? Qt::RightToLeft : Qt::LeftToRight);
        Build();
        QApplication::setLayoutDirection(Qt::RightToLeft);
        ASSERT_TRUE(before->isRightToLeft()) << "the dialog around the control is mirrored";
        // Layouts take a change of direction on their next request.
        QCoreApplication::processEvents();

        type("192.168.1.10");
        // The fields and dots as they stand on the screen, from the left.
        QList<QWidget*> parts = ctrl->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        std::sort(parts.begin(), parts.end(),
                  [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
        QString shown;
        for (const QWidget* part : parts) {
            if (const auto* field = qobject_cast<const QLineEdit*>(part))
                shown += field->text();
            if (const auto* dot = qobject_cast<const QLabel*>(part))
                shown += dot->text();
        }
        EXPECT_EQ(shown.toStdString(), "192.168.1.10");

        // Left at a field's start goes to the field on its left, Right at its end to the one on
        // its right.
        fields[1]->setFocus();
        fields[1]->setCursorPosition(0);
        QTest::keyClick(focused(), Qt::Key_Left);
        EXPECT_EQ(focused(), fields[0]);
        EXPECT_LT(fields[0]->x(), fields[1]->x());
        fields[2]->setFocus();
        fields[2]->end(false);
        QTest::keyClick(focused(), Qt::Key_Right);
        EXPECT_EQ(focused(), fields[3]);
        EXPECT_GT(fields[3]->x(), fields[2]->x());
    }
}

} // namespace
