/*
 * Runs the program as a whole: CTormikApp::InitInstance opens CTormikDlg modally, and one
 * ModalDriver acts inside it, nesting DialogSteps::InDialog for Device Settings and the OID
 * dialog. A person adds a device with two OIDs and tests from both dialogs. They then edit the
 * community and the first OID's name, delete the device and cancel. The expected boxes come in
 * click order: System with the empty community, the value 42 from the override, no response for
 * "wrong", and the description once "public" is typed.
 */
#include "tests/dialogkit/GuiTest.h"
#include "tests/dialogkit/ModalDriver.h"
#include "tests/ui/DialogSteps.h"

#include "dialogkit/ListCtrl.h"
#include "dialogkit/MessageBox.h"
#include "tests/support/SnmpAgent.h"
#include "ui/CTormikApp.h"
#include "ui/CTormikDlg.h"
#include "ui/OIDDlg.h"
#include "ui/OIDEntry.h"

#include <QApplication>
#include <QTest>

#include <vector>

// The program as a person uses it, against a real snmpd on 127.0.0.1: add a device with two
// named OIDs, test it from both dialogs, edit it, delete it and exit.
namespace {

using Row = std::vector<QString>;

// Texts of the first columns cells of one row, left to right.
Row RowOf(const ListCtrl& list, int row, int columns) {
    Row texts;
    for (int column = 0; column < columns; ++column)
        texts.push_back(list.GetItemText(row, column));
    return texts;
}

class EndToEndTest : public GuiTest {};

TEST_F(EndToEndTest, AddTestEditDeleteAndExit) {
    // The agent is local to the test and stops when the test ends; only the community "public" is
    // answered.
    SnmpAgent agent({.communities = {"public"},
                     .sysDescr = "Edge router 4.2",
                     .extraConfig = {"override .1.3.6.1.4.1.99999.1 integer 42"},
                     .pass = {}});
    MessageBoxHook boxes;
    CTormikApp app;
    ModalDriver program([&](QWidget* modal) {
        auto& window = *qobject_cast<CTormikDlg*>(modal);
        auto& devices = *qobject_cast<ListCtrl*>(window.GetDlgItem(CTormikDlg::IDC_DEVICES));

        EXPECT_TRUE(DialogSteps::InDialog<OIDDlg>(window, CTormikDlg::IDC_ADD, [](OIDDlg& device) {
            DialogSteps::FillDevice(device, "lab", "127.0.0.1", "");
            DialogSteps::Click(device, OIDDlg::IDC_TEST);
            DialogSteps::AddOid(device, "Description", "1.3.6.1.2.1.1.1.0");
            EXPECT_TRUE(
                DialogSteps::InDialog<OIDEntry>(device, OIDDlg::IDC_ADD, [](OIDEntry& entry) {
                    DialogSteps::FillEntry(entry, "Answer", "1.3.6.1.4.1.99999.1");
                    DialogSteps::Click(entry, OIDEntry::IDC_TEST);
                    DialogSteps::Click(entry, IDOK);
                }));
            DialogSteps::Click(device, IDOK);
        }));
        ASSERT_EQ(devices.GetItemCount(), 1);
        // The columns are name, address, community and OID count; the community stays empty as
        // typed, and both OIDs count.
        EXPECT_EQ(RowOf(devices, 0, 4), (Row{"lab", "127.0.0.1", "", "2"}));

        DialogSteps::SelectRow(devices, 0);
        EXPECT_TRUE(DialogSteps::InDialog<OIDDlg>(window, CTormikDlg::IDC_EDIT, [](OIDDlg& device) {
            auto& oids = *qobject_cast<ListCtrl*>(device.GetDlgItem(OIDDlg::IDC_OIDS));
            // Rows keep the order of adding, so Answer is second.
            EXPECT_EQ(RowOf(oids, 1, 2), (Row{"Answer", "1.3.6.1.4.1.99999.1"}));
            DialogSteps::Type(device, OIDDlg::IDC_COMMUNITY, "wrong");
            DialogSteps::Click(device, OIDDlg::IDC_TEST);
            DialogSteps::Type(device, OIDDlg::IDC_COMMUNITY, "public");
            // Row 0 is Description, which the OID dialog renames to System.
            DialogSteps::SelectRow(oids, 0);
            EXPECT_TRUE(
                DialogSteps::InDialog<OIDEntry>(device, OIDDlg::IDC_EDIT, [](OIDEntry& entry) {
                    // This Test uses "public", typed but not yet saved, and gets the description
                    // that "wrong" could not.
                    DialogSteps::Click(entry, OIDEntry::IDC_TEST);
                    DialogSteps::Type(entry, OIDEntry::IDC_NAME, "System");
                    DialogSteps::Click(entry, IDOK);
                }));
            DialogSteps::Click(device, IDOK);
        }));
        EXPECT_EQ(RowOf(devices, 0, 4), (Row{"lab", "127.0.0.1", "public", "2"}));
        ASSERT_EQ(window.Devices().size(), 1u);
        // The rename reached the device's model, not only the list.
        EXPECT_EQ(window.Devices().front()->oids.front().name, L"System");

        DialogSteps::SelectRow(devices, 0);
        DialogSteps::Click(window, CTormikDlg::IDC_DELETE);
        EXPECT_EQ(devices.GetItemCount(), 0);
        EXPECT_TRUE(window.Devices().empty());
        // Cancel closes the main window, which ends InitInstance's modal loop.
        DialogSteps::Click(window, IDCANCEL);
    });
    EXPECT_FALSE(app.InitInstance());
    EXPECT_TRUE(program.Ran());
    EXPECT_EQ(boxes.Texts(), (std::vector<QString>{
                                 "System: Edge router 4.2\r\n",
                                 "Value: 42\r\n",
                                 "No response from 127.0.0.1",
                                 "Value: Edge router 4.2\r\n",
                             }));
    // No dialog is left open once the program has exited.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
