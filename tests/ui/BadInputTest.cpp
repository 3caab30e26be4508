#include "tests/dialogkit/GuiTest.h"
#include "tests/dialogkit/ModalDriver.h"
#include "tests/ui/DeviceStub.h"
#include "tests/ui/DialogSteps.h"

#include "dialogkit/ListCtrl.h"
#include "dialogkit/MessageBeep.h"
#include "dialogkit/MessageBox.h"
#include "ui/CTormikDlg.h"
#include "ui/OIDDlg.h"
#include "ui/OIDEntry.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <list>
#include <string>
#include <vector>

// Whatever a person types or pastes: very long texts, other scripts, oversized communities.
namespace {

using DialogSteps::Paste;

void SelectRow(ListCtrl& list, int row) {
    const QRect rect = list.visualRect(list.model()->index(row, 0));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

const QString LongName = QString(10000, QLatin1Char('n'));
const QString LongOid = QStringLiteral("1.3.6.1.4.1.") + QString(9988, QLatin1Char('7'));

class BadInputTest : public GuiTest {
protected:
    MessageBoxHook boxes;
};

TEST_F(BadInputTest, LongTextsAndOtherScriptsComeBackIntactInBothLists) {
    const std::vector<QString> names = {
        LongName,
        QStringLiteral("Zürich-Nord čeština"),
        QStringLiteral("東京コアスイッチ"),
        QStringLiteral("router 🛜📡"),
    };
    CTormikDlg window;
    ModalDriver program([&](QWidget*) {
        auto& devices = *qobject_cast<ListCtrl*>(window.GetDlgItem(CTormikDlg::IDC_DEVICES));
        for (const QString& name : names)
            EXPECT_TRUE(
                DialogSteps::InDialog<OIDDlg>(window, CTormikDlg::IDC_ADD, [&](OIDDlg& device) {
                    Paste(device, OIDDlg::IDC_NAME, name);
                    DialogSteps::Type(device, OIDDlg::IDC_ADDRESS, "10.0.0.5");
                    EXPECT_TRUE(DialogSteps::InDialog<OIDEntry>(
                        device, OIDDlg::IDC_ADD, [&](OIDEntry& entry) {
                            Paste(entry, OIDEntry::IDC_NAME, name);
                            Paste(entry, OIDEntry::IDC_OID, LongOid);
                            DialogSteps::Click(entry, IDOK);
                        }));
                    auto& oids = *qobject_cast<ListCtrl*>(device.GetDlgItem(OIDDlg::IDC_OIDS));
                    EXPECT_EQ(oids.GetItemText(0, 0), name);
                    EXPECT_EQ(oids.GetItemText(0, 1), LongOid);
                    DialogSteps::Click(device, IDOK);
                }));
        ASSERT_EQ(devices.GetItemCount(), int(names.size()));
        for (int row = 0; row < devices.GetItemCount(); ++row)
            EXPECT_EQ(devices.GetItemText(row, 0), names[row]) << row;

        SelectRow(devices, 2);
        EXPECT_TRUE(
            DialogSteps::InDialog<OIDDlg>(window, CTormikDlg::IDC_EDIT, [&](OIDDlg& device) {
                EXPECT_EQ(device.GetDlgItemText(OIDDlg::IDC_NAME), names[2]);
                auto& oids = *qobject_cast<ListCtrl*>(device.GetDlgItem(OIDDlg::IDC_OIDS));
                EXPECT_EQ(oids.GetItemText(0, 0), names[2]);
                EXPECT_EQ(oids.GetItemText(0, 1), LongOid);
                ModalDriver::Type(Qt::Key_Escape);
            }));
        DialogSteps::Click(window, IDCANCEL);
    });
    window.DoModal();
    EXPECT_TRUE(program.Ran());
    ASSERT_EQ(window.Devices().size(), names.size());
    EXPECT_EQ(window.Devices().front()->name, LongName.toStdWString());
    EXPECT_EQ(window.Devices().back()->oids.front().name, names.back().toStdWString());
    EXPECT_TRUE(boxes.Texts().empty());
}

// A record may hold a community longer than the edit takes, which it shows as it is.
TEST_F(BadInputTest, ACommunityTooLongForTheStackIsNoResponseAndNothingIsSent) {
    DeviceStub device;
    device.Answer("never asked");
    OIDDlg dialog;
    dialog.m_snmpManager = &device;
    const QString community(300, QLatin1Char('c'));
    dialog.m_device.name = L"core";
    dialog.m_device.address = L"10.0.0.5";
    dialog.m_device.community = community.toStdWString();
    ModalDriver driver([&](QWidget*) {
        DialogSteps::Click(dialog, OIDDlg::IDC_TEST);
        EXPECT_TRUE(DialogSteps::InDialog<OIDEntry>(dialog, OIDDlg::IDC_ADD, [&](OIDEntry& entry) {
            EXPECT_EQ(entry.m_community, community);
            Paste(entry, OIDEntry::IDC_OID, "1.3.6.1.2.1.1.5.0");
            DialogSteps::Click(entry, OIDEntry::IDC_TEST);
            EXPECT_EQ(qobject_cast<QLineEdit*>(entry.GetDlgItem(OIDEntry::IDC_OID))->text(),
                      "1.3.6.1.2.1.1.5.0");
            ModalDriver::Type(Qt::Key_Escape);
        }));
        EXPECT_EQ(dialog.GetDlgItemText(OIDDlg::IDC_COMMUNITY), community);
        ModalDriver::Type(Qt::Key_Escape);
    });
    dialog.DoModal();
    EXPECT_EQ(boxes.Texts(),
              (std::vector<QString>{"No response from 10.0.0.5",
                                    "No value returned from 10.0.0.5 for OID: 1.3.6.1.2.1.1.5.0"}));
    EXPECT_EQ(device.Count("Open"), 0u) << "the community is refused, never cut";
    EXPECT_EQ(device.Count("Request"), 0u);
}

// The Community edit takes no more than the 255 bytes a session carries, counted in UTF-8; more,
// typed or pasted, changes nothing and beeps.
TEST_F(BadInputTest, TheCommunityTakesAtMost255BytesTypedOrPasted) {
    DeviceStub device;
    device.Silent();
    OIDDlg dialog;
    dialog.m_snmpManager = &device;
    const QString full(255, QLatin1Char('c'));
    DialogSteps::Run(dialog, [&] {
        auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(OIDDlg::IDC_COMMUNITY));
        const auto community = [&] { return edit->text().toStdString(); };
        int beeps = MessageBeepCount();
        Paste(dialog, OIDDlg::IDC_COMMUNITY, full + QLatin1Char('c'));
        EXPECT_EQ(community(), "");
        EXPECT_EQ(MessageBeepCount() - beeps, 1) << "a paste of 256 bytes";

        Paste(dialog, OIDDlg::IDC_COMMUNITY, full);
        beeps = MessageBeepCount();
        ModalDriver::TypeText(QStringLiteral("c"));
        EXPECT_EQ(community(), full.toStdString());
        EXPECT_EQ(MessageBeepCount() - beeps, 1) << "a byte typed past 255";

        // An "é" is two bytes: one too many after 254.
        Paste(dialog, OIDDlg::IDC_COMMUNITY, full.chopped(1));
        beeps = MessageBeepCount();
        ModalDriver::TypeText(QStringLiteral("é"));
        EXPECT_EQ(community(), full.chopped(1).toStdString());
        EXPECT_EQ(MessageBeepCount() - beeps, 1) << "two bytes typed after 254";
        Paste(dialog, OIDDlg::IDC_COMMUNITY, full.chopped(2) + QStringLiteral("é"));
        EXPECT_EQ(community(), (full.chopped(2) + QStringLiteral("é")).toStdString());

        DialogSteps::Type(dialog, OIDDlg::IDC_ADDRESS, "10.0.0.5");
        DialogSteps::Click(dialog, OIDDlg::IDC_TEST);
        ModalDriver::Type(Qt::Key_Escape);
    });
    EXPECT_EQ(device.Last("Open").community, (full.chopped(2) + QStringLiteral("é")).toStdString());
}

// Text copied from a terminal or a page ends in a line break: by whichever way it is pasted,
// both dialogs' edits take the line without it and the blanks around it, and so do the record,
// the rows and the requests.
TEST_F(BadInputTest, PastedTextsComeWithoutTheLineBreaksAndBlanksAroundThem) {
    for (const PasteWay& way : PasteWays()) {
        SCOPED_TRACE(way.name);
        MessageBoxHook shown;
        DeviceStub device;
        device.Answer("up");
        OIDDlg dialog;
        dialog.m_snmpManager = &device;
        DialogSteps::Run(dialog, [&] {
            Paste(way, dialog, OIDDlg::IDC_NAME, "core-1 \n");
            DialogSteps::Type(dialog, OIDDlg::IDC_ADDRESS, "10.0.0.5");
            Paste(way, dialog, OIDDlg::IDC_COMMUNITY, "\tsecret\r\n");
            EXPECT_TRUE(
                DialogSteps::InDialog<OIDEntry>(dialog, OIDDlg::IDC_ADD, [&](OIDEntry& entry) {
                    Paste(way, entry, OIDEntry::IDC_NAME, "\n  Up time\n");
                    Paste(way, entry, OIDEntry::IDC_OID, " 1.3.6.1.2.1.1.3.0\r\nsysName.0\n");
                    DialogSteps::Click(entry, OIDEntry::IDC_TEST);
                    DialogSteps::Click(entry, IDOK);
                }));
            DialogSteps::Click(dialog, OIDDlg::IDC_TEST);
            DialogSteps::Click(dialog, IDOK);
        });
        EXPECT_EQ(dialog.m_device.name, L"core-1");
        EXPECT_EQ(dialog.m_device.community, L"secret");
        EXPECT_EQ(dialog.m_device.oids, (std::list<OIDItem>{{L"Up time", L"1.3.6.1.2.1.1.3.0"}}));
        EXPECT_EQ(shown.Texts(), (std::vector<QString>{"Value: up\r\n", "System: up\r\n"}));
        std::vector<std::string> sent;
        for (const RecordingSnmpManagerApi::Call& call : device.calls) {
            if (call.operation == "Open" || call.operation == "StrToOid")
                sent.push_back(call.operation == "Open" ? call.community : call.text);
        }
        EXPECT_EQ(sent, (std::vector<std::string>{"secret", ".1.3.6.1.2.1.1.3.0", "secret",
                                                  ".1.3.6.1.2.1.1.1.0"}));
    }
}

} // namespace
