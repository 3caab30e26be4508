#include "tests/dialogkit/GuiTest.h"
#include "tests/dialogkit/ModalDriver.h"
#include "tests/ui/DialogSteps.h"

#include "dialogkit/MessageBox.h"
#include "tests/support/HostileAgent.h"
#include "ui/OIDDlg.h"
#include "ui/OIDEntry.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include <vector>

// Both dialogs' Test against a device that answers its first request badly: the user gets the
// dialog's message for a value or for none, and the next Test works.
namespace {

const QString Normal = QString::fromStdWString(std::wstring(HostileAgent::NormalText));

class HostileDialogsTest : public GuiTest {
protected:
    MessageBoxHook boxes;
};

TEST_F(HostileDialogsTest, OidDialogShowsTheValueOrItsAbsenceThenWorksAgain) {
    const struct {
        const char* mode;
        QString first;
    } cases[] = {
        {"garbage", "No value returned from 127.0.0.1 for OID: 1.3.6.1.2.1.1.1.0"},
        {"gen-err", "No value returned from 127.0.0.1 for OID: 1.3.6.1.2.1.1.1.0"},
        {"gen-err-with-string", "No value returned from 127.0.0.1 for OID: 1.3.6.1.2.1.1.1.0"},
        {"no-such-name-with-integer",
         "No value returned from 127.0.0.1 for OID: 1.3.6.1.2.1.1.1.0"},
        {"no-such-instance", "No value returned from 127.0.0.1 for OID: 1.3.6.1.2.1.1.1.0"},
        {"other-oid", "No value returned from 127.0.0.1 for OID: 1.3.6.1.2.1.1.1.0"},
        {"big-string", "Value: " + QString(65000, QLatin1Char('A')) + "\r\n"},
    };
    std::vector<QString> expected;
    for (const auto& c : cases) {
        HostileAgent agent(c.mode);
        OIDEntry entry;
        entry.m_address = "127.0.0.1";
        ModalDriver driver([&](QWidget*) {
            DialogSteps::Type(entry, OIDEntry::IDC_OID, "1.3.6.1.2.1.1.1.0");
            DialogSteps::Click(entry, OIDEntry::IDC_TEST);
            DialogSteps::Click(entry, OIDEntry::IDC_TEST);
            EXPECT_EQ(entry.GetDlgItemText(OIDEntry::IDC_OID), "1.3.6.1.2.1.1.1.0") << c.mode;
            ModalDriver::Type(Qt::Key_Escape);
        });
        EXPECT_EQ(entry.DoModal(), IDCANCEL);
        expected.push_back(c.first);
        expected.push_back("Value: " + Normal + "\r\n");
    }
    EXPECT_EQ(boxes.Texts(), expected);
}

TEST_F(HostileDialogsTest, DeviceSettingsTestReportsNoResponseThenWorksAgain) {
    const struct {
        const char* mode;
        QString first;
    } cases[] = {
        {"truncated", "No response from 127.0.0.1"},
        {"empty-list", "No response from 127.0.0.1"},
        {"too-big-with-string", "No response from 127.0.0.1"},
        {"no-such-name-with-integer", "No response from 127.0.0.1"},
        {"late", "No response from 127.0.0.1"},
        {"junk-burst", "System: " + Normal + "\r\n"},
    };
    std::vector<QString> expected;
    for (const auto& c : cases) {
        HostileAgent agent(c.mode);
        OIDDlg dialog;
        ModalDriver driver([&](QWidget*) {
            DialogSteps::Type(dialog, OIDDlg::IDC_ADDRESS, "127.0.0.1");
            DialogSteps::Click(dialog, OIDDlg::IDC_TEST);
            DialogSteps::Click(dialog, OIDDlg::IDC_TEST);
            ModalDriver::Type(Qt::Key_Escape);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        expected.push_back(c.first);
        expected.push_back("System: " + Normal + "\r\n");
    }
    EXPECT_EQ(boxes.Texts(), expected);
}

// The 30,000 bytes of the agent's binary block, 0 to 255 over and over, as the box shows them.
QString BinaryBlockInHex() {
    QString hex;
    for (int i = 0; i < 30000; ++i)
        hex += QStringLiteral("%1 ").arg(i % 256, 2, 16, QLatin1Char('0')).toUpper();
    hex.chop(1);
    return hex;
}

// The texts of the visible labels under an accessible object, as a screen reader finds them.
std::vector<QString> ShownTexts(QAccessibleInterface* object) {
    std::vector<QString> texts;
    if (object->role() == QAccessible::StaticText && !object->state().invisible)
        texts.push_back(object->text(QAccessible::Name));
    for (int i = 0; i < object->childCount(); ++i) {
        for (const QString& text : ShownTexts(object->child(i)))
            texts.push_back(text);
    }
    return texts;
}

// Asks for the accessible interface of every text view as soon as anything happens to it, as the
// desktop's accessibility bridge does when a view changes: Qt keeps the first interface made.
class EagerScreenReader : public QObject {
public:
    EagerScreenReader() { qApp->installEventFilter(this); }
    ~EagerScreenReader() override { qApp->removeEventFilter(this); }
    EagerScreenReader(const EagerScreenReader&) = delete;
    EagerScreenReader& operator=(const EagerScreenReader&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent*) override {
        if (qobject_cast<QPlainTextEdit*>(watched))
            QAccessible::queryAccessibleInterface(watched);
        return false;
    }
};

class LongValueTest : public GuiTest {};

// A value far taller than the screen: the box fits the screen with OK inside it, the value
// scrolls, and what a screen reader reads as the box's text and what Ctrl+C copies are all of it.
TEST_F(LongValueTest, TheBoxFitsTheScreenAndHoldsTheWholeValue) {
    const EagerScreenReader reader;
    const struct {
        const char* mode;
        QString value;
    } cases[] = {
        {"long-text", QStringLiteral("A long description. ").repeated(400)},
        {"binary-block", BinaryBlockInHex()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const QString shown = "Value: " + c.value;
        HostileAgent agent(c.mode);
        OIDEntry entry;
        entry.m_address = "127.0.0.1";
        ModalDriver driver([&](QWidget*) {
            DialogSteps::Type(entry, OIDEntry::IDC_OID, "1.3.6.1.2.1.1.1.0");
            ModalDriver box([&](QWidget* modal) {
                EXPECT_TRUE(modal->screen()->availableGeometry().contains(modal->frameGeometry()))
                    << "box " << modal->frameGeometry().height() << " px high";
                const QAbstractButton* ok =
                    qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Ok);
                EXPECT_TRUE(modal->rect().contains(QRect(ok->mapTo(modal, QPoint()), ok->size())));

                QScrollBar* bar = nullptr;
                for (QScrollBar* each : modal->findChildren<QScrollBar*>())
                    bar = each->orientation() == Qt::Vertical && each->isVisible() ? each : bar;
                ASSERT_NE(bar, nullptr) << "the value scrolls";
                EXPECT_GT(bar->maximum(), 0);
                EXPECT_EQ(ShownTexts(QAccessible::queryAccessibleInterface(modal)),
                          std::vector<QString>{shown});

                ModalDriver::Type(Qt::Key_C, Qt::ControlModifier);
                EXPECT_EQ(QGuiApplication::clipboard()->text(), shown);
                ModalDriver::Type(Qt::Key_Return);
            });
            DialogSteps::Click(entry, OIDEntry::IDC_TEST);
            EXPECT_TRUE(box.Ran());
            ModalDriver::Type(Qt::Key_Escape);
        });
        EXPECT_EQ(entry.DoModal(), IDCANCEL);
    }
}

} // namespace
