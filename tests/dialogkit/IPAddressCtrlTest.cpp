#include "GuiTest.h"

#include "IPAddressCtrl.h"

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

// Types as a person does: each key goes to whatever has the focus now.
void type(const char* keys) {
    for (const char* k = keys; *k; ++k)
        QTest::keyClick(QApplication::focusWidget(), *k);
}

QList<QLineEdit*> fieldsOf(IPAddressCtrl& ctrl) {
    return ctrl.findChildren<QLineEdit*>();
}

// A dialog with an edit, the address control and another edit, in that tab order.
class IPAddressCtrlTest : public GuiTest {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&dialog);
        before = new QLineEdit(&dialog);
        ctrl = new IPAddressCtrl(&dialog);
        after = new QLineEdit(&dialog);
        layout->addWidget(before);
        layout->addWidget(ctrl);
        layout->addWidget(after);
        QWidget::setTabOrder(before, ctrl);
        QWidget::setTabOrder(ctrl, after);
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        fields = fieldsOf(*ctrl);
        ASSERT_EQ(fields.size(), 4);
        ctrl->setFocus();
    }

    void TearDown() override {
        dialog.hide();
        GuiTest::TearDown();
    }

    QWidget* focused() const { return QApplication::focusWidget(); }

    QDialog dialog;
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

TEST_F(IPAddressCtrlTest, ValueOver255Becomes255AndOnlyDigitsCount) {
    type("999");
    EXPECT_EQ(fields[0]->text(), "255");
    type("a-7");
    EXPECT_EQ(fields[1]->text(), "7");
}

TEST_F(IPAddressCtrlTest, BackspaceInEmptyFieldMovesBack) {
    type("10.5");
    ASSERT_EQ(focused(), fields[1]);
    QTest::keyClick(focused(), Qt::Key_Backspace);
    EXPECT_EQ(focused(), fields[1]) << "the field was not empty yet";
    EXPECT_TRUE(fields[1]->text().isEmpty());
    QTest::keyClick(focused(), Qt::Key_Backspace);
    EXPECT_EQ(focused(), fields[0]);
    EXPECT_EQ(fields[0]->text(), "10") << "moving back deletes nothing";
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

TEST_F(IPAddressCtrlTest, SetWindowTextSpreadsDottedText) {
    const struct {
        const char* text;
        int filled;
        std::array<int, 4> fields;
    } cases[] = {
        {"10.0.0.5", 4, {10, 0, 0, 5}},   {"255.255.255.255", 4, {255, 255, 255, 255}},
        {"0.0.0.0", 4, {0, 0, 0, 0}},     {"1.2.3", 3, {1, 2, 3, 0}},
        {"300.1.2.3", 4, {255, 1, 2, 3}}, {"", 0, {0, 0, 0, 0}},
        {"1.2.3.4.5", 4, {1, 2, 3, 4}},   {"256.255.0.1", 4, {255, 255, 0, 1}},
    };
    for (const auto& c : cases) {
        ctrl->SetWindowText("9.9.9.9");
        ctrl->SetWindowText(c.text);
        const Address a = read(*ctrl);
        EXPECT_EQ(a.filled, c.filled) << c.text;
        EXPECT_EQ(a.fields, c.fields) << c.text;
    }
}

TEST_F(IPAddressCtrlTest, PastingDottedTextSpreadsIt) {
    QApplication::clipboard()->setText("172.16.254.3");
    QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier);
    const Address a = read(*ctrl);
    EXPECT_EQ(a.filled, 4);
    EXPECT_EQ(a.fields, (std::array<int, 4>{172, 16, 254, 3}));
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

TEST_F(IPAddressCtrlTest, ReadsLeftToRightInARightToLeftLayout) {
    QApplication::setLayoutDirection(Qt::RightToLeft);
    const auto restore = qScopeGuard([] { QApplication::setLayoutDirection(Qt::LeftToRight); });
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

} // namespace
