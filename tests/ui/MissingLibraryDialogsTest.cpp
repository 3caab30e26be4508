#include "tests/dialogkit/GuiTest.h"
#include "tests/dialogkit/ModalDriver.h"
#include "tests/ui/DialogSteps.h"

#include "dialogkit/MessageBox.h"
#include "ui/OIDDlg.h"
#include "ui/OIDEntry.h"

#include <vector>

// Both dialogs' Test with the real SNMP stack, built to load a library that does not exist
// (TORMIK_NETSNMP_SONAME): every Test names that library instead of blaming the device.
namespace {

const QString Missing =
    QStringLiteral("Cannot load the SNMP library " TORMIK_NETSNMP_SONAME ": no request was sent");

class MissingLibraryDialogsTest : public GuiTest {
protected:
    MessageBoxHook boxes;
};

TEST_F(MissingLibraryDialogsTest, EveryTestOfBothDialogsNamesTheLibrary) {
    OIDDlg dialog;
    ModalDriver driver([&](QWidget*) {
        DialogSteps::Type(dialog, OIDDlg::IDC_ADDRESS, "127.0.0.1");
        DialogSteps::Click(dialog, OIDDlg::IDC_TEST);
        DialogSteps::Click(dialog, OIDDlg::IDC_TEST);
        DialogSteps::InDialog<OIDEntry>(dialog, OIDDlg::IDC_ADD, [](OIDEntry& entry) {
            DialogSteps::FillEntry(entry, "Name", "1.3.6.1.2.1.1.5.0");
            DialogSteps::Click(entry, OIDEntry::IDC_TEST);
            DialogSteps::Click(entry, OIDEntry::IDC_TEST);
            ModalDriver::Type(Qt::Key_Escape);
        });
        DialogSteps::Click(dialog, OIDDlg::IDC_TEST);
        ModalDriver::Type(Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(boxes.Texts(), std::vector<QString>(5, Missing));
}

} // namespace
