#include "DialogSteps.h"
#include "GuiTest.h"
#include "ModalDriver.h"

#include "CTormikApp.h"
#include "CTormikDlg.h"
#include "ListCtrl.h"
#include "MessageBox.h"
#include "OIDDlg.h"
#include "OIDEntry.h"
#include "SnmpAgent.h"

#include <QApplication>
#include <QTest>

#include <vector>

// The program as a person uses it, against a real snmpd on 127.0.0.1: add a device with two
// named OIDs, test it from both dialogs, edit it, delete it and exit.
namespace {

constexpr int IDC_ADD_DEVICE = 1004;
constexpr int IDC_EDIT_DEVICE = 1005;
constexpr int IDC_DELETE_DEVICE = 1006;
constexpr int IDC_DEVICES = 1012;
constexpr int IDC_DEVICE_COMMUNITY = 1004;
constexpr int IDC_DEVICE_TEST = 1005;
constexpr int IDC_DEVICE_OIDS = 1013;
constexpr int IDC_EDIT_OID = 1001;
constexpr int IDC_ENTRY_TEST = 1000;
constexpr int IDC_ENTRY_NAME = 1004;

using Row = std::vector<QString>;

Row RowOf(const ListCtrl& list, int row, int columns) {
    Row texts;
    for (int column = 0; column < columns; ++column)
        texts.push_back(list.GetItemText(row, column));
    return texts;
}

void SelectRow(ListCtrl& list, int row) {
    const QRect rect = list.visualItemRect(list.topLevelItem(row));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

class EndToEndTest : public GuiTest {};

TEST_F(EndToEndTest, AddTestEditDeleteAndExit) {
    SnmpAgent agent({.communities = {"public"},
                     .sysDescr = "Edge router 4.2",
                     .extraConfig = {"override .1.3.6.1.4.1.99999.1 integer 42"},
                     .pass = {}});
    MessageBoxHook boxes;
    CTormikApp app;
    ModalDriver program([&](QWidget* modal) {
        auto& window = *qobject_cast<CTormikDlg*>(modal);
        auto& devices = *qobject_cast<ListCtrl*>(window.GetDlgItem(IDC_DEVICES));

        EXPECT_TRUE(DialogSteps::InDialog<OIDDlg>(window, IDC_ADD_DEVICE, [](OIDDlg& device) {
            DialogSteps::FillDevice(device, "lab", "127.0.0.1", "");
            DialogSteps::Click(device, IDC_DEVICE_TEST);
            DialogSteps::AddOid(device, "Description", "1.3.6.1.2.1.1.1.0");
            EXPECT_TRUE(DialogSteps::InDialog<OIDEntry>(device, 1000, [](OIDEntry& entry) {
                DialogSteps::FillEntry(entry, "Answer", "1.3.6.1.4.1.99999.1");
                DialogSteps::Click(entry, IDC_ENTRY_TEST);
                DialogSteps::Click(entry, IDOK);
            }));
            DialogSteps::Click(device, IDOK);
        }));
        ASSERT_EQ(devices.GetItemCount(), 1);
        EXPECT_EQ(RowOf(devices, 0, 4), (Row{"lab", "127.0.0.1", "", "2"}));

        SelectRow(devices, 0);
        EXPECT_TRUE(DialogSteps::InDialog<OIDDlg>(window, IDC_EDIT_DEVICE, [](OIDDlg& device) {
            auto& oids = *qobject_cast<ListCtrl*>(device.GetDlgItem(IDC_DEVICE_OIDS));
            EXPECT_EQ(RowOf(oids, 1, 2), (Row{"Answer", "1.3.6.1.4.1.99999.1"}));
            DialogSteps::Type(device, IDC_DEVICE_COMMUNITY, "wrong");
            DialogSteps::Click(device, IDC_DEVICE_TEST);
            DialogSteps::Type(device, IDC_DEVICE_COMMUNITY, "public");
            SelectRow(oids, 0);
            EXPECT_TRUE(DialogSteps::InDialog<OIDEntry>(device, IDC_EDIT_OID, [](OIDEntry& entry) {
                DialogSteps::Click(entry, IDC_ENTRY_TEST);
                DialogSteps::Type(entry, IDC_ENTRY_NAME, "System");
                DialogSteps::Click(entry, IDOK);
            }));
            DialogSteps::Click(device, IDOK);
        }));
        EXPECT_EQ(RowOf(devices, 0, 4), (Row{"lab", "127.0.0.1", "public", "2"}));
        ASSERT_EQ(window.Devices().size(), 1u);
        EXPECT_EQ(window.Devices().front().oids.front().name, L"System");

        SelectRow(devices, 0);
        DialogSteps::Click(window, IDC_DELETE_DEVICE);
        EXPECT_EQ(devices.GetItemCount(), 0);
        EXPECT_TRUE(window.Devices().empty());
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
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
