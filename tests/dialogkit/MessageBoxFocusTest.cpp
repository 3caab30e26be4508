#include "tests/dialogkit/GuiTest.h"
#include "tests/dialogkit/ModalDriver.h"

#include "dialogkit/MessageBox.h"

#include <QDialog>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QVBoxLayout>

// On a real X server with no window manager, where nobody but the program decides which window
// has the keyboard; keys are typed through the server (XTest), as a keyboard types them.
namespace {

void Xdotool(const QStringList& arguments) {
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), arguments), 0)
        << "xdotool " << arguments.join(' ').toStdString();
}

class MessageBoxFocusTest : public GuiTest {};

TEST_F(MessageBoxFocusTest, KeysTypedAfterTheBoxClosesReachTheOwnersField) {
    QDialog owner;
    auto* field = new QLineEdit(&owner);
    (new QVBoxLayout(&owner))->addWidget(field);
    owner.setGeometry(20, 20, 300, 100);
    owner.show();
    owner.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    field->setFocus();
    // Away from the owner and from the box centred on it: keys that reach no focused window go
    // to the window under the pointer, which would hide the fault.
    Xdotool({"mousemove", "1000", "700"});

    ModalDriver box([](QWidget*) { ModalDriver::Type(Qt::Key_Return); });
    AfxMessageBox("No OID set");
    EXPECT_TRUE(box.Ran());

    Xdotool({"type", "--delay", "20", "sysName"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return field->text() == "sysName"; }, 10000))
        << "the field holds \"" << field->text().toStdString() << "\"";
    owner.close();
}

} // namespace
