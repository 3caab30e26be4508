#include "DialogSteps.h"
#include "GuiTest.h"
#include "ModalDriver.h"

#include "HostileAgent.h"
#include "MessageBox.h"
#include "OIDDlg.h"
#include "OIDEntry.h"

#include <QLineEdit>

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

} // namespace
