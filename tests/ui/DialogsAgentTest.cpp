#include "DialogSteps.h"
#include "GuiTest.h"
#include "ModalDriver.h"

#include "IPAddressCtrl.h"
#include "MessageBox.h"
#include "NetSnmpManagerApi.h"
#include "OIDDlg.h"
#include "OIDEntry.h"
#include "SnmpAgent.h"
#include "TestMib.h"

#include <QLineEdit>
#include <QTest>

#include <memory>
#include <vector>

// Both dialogs' Test buttons against a real snmpd on 127.0.0.1, which answers the communities
// "public" and one in other scripts, and serves the objects of the tests' own MIB modules.
namespace {

constexpr char Enterprise[] = ".1.3.6.1.4.1.99999";

class DialogsAgentTest : public GuiTest {
protected:
    static void SetUpTestSuite() {
        GuiTest::SetUpTestSuite();
        NetSnmpManagerApi::Instance().SetMibFolders({TestMib::Folder(), TestMib::SecondFolder()});
        std::vector<std::string> config = TestMib::AgentConfig();
        config.push_back(std::string("override ") + Enterprise + ".1 integer -5");
        config.push_back(std::string("override ") + Enterprise + ".2 octet_str \"\"");
        agent = std::make_unique<SnmpAgent>(SnmpAgentOptions{
            .communities = {"public", "gemeinschaft-\u00fc\u5171"},
            .sysDescr = "Edge router 4.2",
            .extraConfig = config,
            .pass = {},
        });
    }
    static void TearDownTestSuite() { agent.reset(); }

    static std::unique_ptr<SnmpAgent> agent;
    MessageBoxHook boxes;
};

std::unique_ptr<SnmpAgent> DialogsAgentTest::agent;

TEST_F(DialogsAgentTest, DeviceSettingsTestShowsTheSystemDescriptionOrNoResponse) {
    OIDDlg dialog;
    ModalDriver driver([&](QWidget*) {
        DialogSteps::Type(dialog, OIDDlg::IDC_ADDRESS, "127.0.0.1");
        DialogSteps::Type(dialog, OIDDlg::IDC_COMMUNITY, "");
        DialogSteps::Click(dialog, OIDDlg::IDC_TEST);
        DialogSteps::Type(dialog, OIDDlg::IDC_COMMUNITY, "wrong");
        DialogSteps::Click(dialog, OIDDlg::IDC_TEST);
        DialogSteps::Type(dialog, OIDDlg::IDC_COMMUNITY, "public");
        DialogSteps::Click(dialog, OIDDlg::IDC_TEST);
        ModalDriver::Type(Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(boxes.Texts(),
              (std::vector<QString>{"System: Edge router 4.2\r\n", "No response from 127.0.0.1",
                                    "System: Edge router 4.2\r\n"}));
}

TEST_F(DialogsAgentTest, OidTestReadsTheOidAsTypedWithTheDevicesCommunity) {
    OIDEntry entry;
    entry.m_address = "127.0.0.1";
    entry.m_community = "";
    entry.m_name = "Name";
    entry.m_oid = "1.3.6.1.2.1.1.5.0";
    ModalDriver driver([&](QWidget*) {
        for (const char* oid : {"1.3.6.1.2.1.1.1.0", ".1.3.6.1.2.1.1.1.0", ".1.3.6.1.4.1.99999.1",
                                "1.3.6.1.4.1.99999.2", "1.3.6.1.4.1.99999.9"}) {
            DialogSteps::Type(entry, OIDEntry::IDC_OID, oid);
            DialogSteps::Click(entry, OIDEntry::IDC_TEST);
        }
        ModalDriver::Type(Qt::Key_Escape);
    });
    EXPECT_EQ(entry.DoModal(), IDCANCEL);
    EXPECT_EQ(boxes.Texts(), (std::vector<QString>{
                                 "Value: Edge router 4.2\r\n",
                                 "Value: Edge router 4.2\r\n",
                                 "Value: -5\r\n",
                                 "No value returned from 127.0.0.1 for OID: 1.3.6.1.4.1.99999.2",
                                 "No value returned from 127.0.0.1 for OID: 1.3.6.1.4.1.99999.9",
                             }));
}

TEST_F(DialogsAgentTest, OidTestReadsNamesAndKeepsThemAsTyped) {
    const QString oids[] = {
        "TORMIK-TEST-MIB::tormikSite.0",
        "tormikSite.0",
        "iso.org.dod.internet.private.enterprises.tormik.tormikLab.tormikSite.0",
        "iso.3.6.1.2.1.1.1.0",
        "TORMIK-TEST-MIB::tormikPortName.1",
        "tormikPortName.2",
        "iso.org.dod.internet.private.enterprises.tormik.tormikLab.tormikPortTable."
        "tormikPortEntry.tormikPortName.1",
        "TORMIK-TEST-MIB::tormikRoomRack.\"lab rack\"",
        "tormikLinkSpeed.fiber",
        "tormikPeerState.192.0.2.1.'core'.'edge-1'",
        "tormikNoSuchObject.0",
        "NO-SUCH-MIB::tormikSite.0",
    };
    OIDEntry entry;
    entry.m_address = "127.0.0.1";
    ModalDriver driver([&](QWidget*) {
        for (const QString& oid : oids) {
            DialogSteps::Type(entry, OIDEntry::IDC_OID, oid);
            DialogSteps::Click(entry, OIDEntry::IDC_TEST);
        }
        DialogSteps::Type(entry, OIDEntry::IDC_NAME, "Port 2");
        DialogSteps::Type(entry, OIDEntry::IDC_OID, "tormikPortName.2");
        ModalDriver::Type(Qt::Key_Return);
    });
    EXPECT_EQ(entry.DoModal(), IDOK);
    EXPECT_EQ(boxes.Texts(),
              (std::vector<QString>{
                  "Value: Belvane lab\r\n",
                  "Value: Belvane lab\r\n",
                  "Value: Belvane lab\r\n",
                  "Value: Edge router 4.2\r\n",
                  "Value: uplink\r\n",
                  "Value: backup\r\n",
                  "Value: uplink\r\n",
                  "Value: rack 7\r\n",
                  "Value: 10G\r\n",
                  "Value: established\r\n",
                  "No value returned from 127.0.0.1 for OID: tormikNoSuchObject.0",
                  "No value returned from 127.0.0.1 for OID: NO-SUCH-MIB::tormikSite.0",
              }));
    EXPECT_EQ(entry.m_oid, "tormikPortName.2");
}

TEST_F(DialogsAgentTest, OidDialogOpenedFromDeviceSettingsTestsWithItsAddressAndCommunity) {
    OIDDlg dialog;
    ModalDriver driver([&](QWidget*) {
        DialogSteps::Type(dialog, OIDDlg::IDC_ADDRESS, "127.0.0.1");
        for (const char* community : {"wrong", ""}) {
            DialogSteps::Type(dialog, OIDDlg::IDC_COMMUNITY, community);
            ModalDriver inner([&](QWidget* modal) {
                auto& entry = *qobject_cast<OIDEntry*>(modal);
                DialogSteps::Type(entry, OIDEntry::IDC_OID, "1.3.6.1.2.1.1.1.0");
                DialogSteps::Click(entry, OIDEntry::IDC_TEST);
                ModalDriver::Type(Qt::Key_Escape);
            });
            QTest::mouseClick(dialog.GetDlgItem(OIDDlg::IDC_ADD), Qt::LeftButton);
            EXPECT_TRUE(inner.Ran());
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        }
        ModalDriver::Type(Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(boxes.Texts(),
              (std::vector<QString>{"No value returned from 127.0.0.1 for OID: 1.3.6.1.2.1.1.1.0",
                                    "Value: Edge router 4.2\r\n"}));
}

TEST_F(DialogsAgentTest, ACommunityBeyondAsciiGoesOutAsUtf8) {
    OIDDlg dialog;
    ModalDriver driver([&](QWidget*) {
        DialogSteps::Type(dialog, OIDDlg::IDC_ADDRESS, "127.0.0.1");
        DialogSteps::Type(dialog, OIDDlg::IDC_COMMUNITY,
                          QString::fromUtf8("gemeinschaft-\u00fc\u5171"));
        DialogSteps::Click(dialog, OIDDlg::IDC_TEST);
        DialogSteps::Type(dialog, OIDDlg::IDC_COMMUNITY, QString::fromUtf8("gemeinschaft-u"));
        DialogSteps::Click(dialog, OIDDlg::IDC_TEST);
        ModalDriver::Type(Qt::Key_Escape);
    });
    dialog.DoModal();
    EXPECT_EQ(boxes.Texts(),
              (std::vector<QString>{"System: Edge router 4.2\r\n", "No response from 127.0.0.1"}));
}

TEST_F(DialogsAgentTest, OidTextsOfRefusedShapesReadNothingAndStayAsTyped) {
    QString tooMany = "1.3";
    for (int i = 0; i < 127; ++i)
        tooMany += ".1";
    const QString shapes[] = {
        "1.3.6.1.2.1.1.1.0.",
        "1.3.6.1.2.1.1..1.0",
        "1.3.6.1.2.1 .1.1.0",
        "1.3.6.1.2.1.1.1.x",
        "iso.3.6.1.2.1.1.1.x",
        "TORMIK-TEST-MIB::tormikSite.0.",
        "1.3.6.1.2.1.1.4294967296",
        "...1.3.6.1.2.1.1.1.0",
        "1",
        tooMany,
    };
    OIDEntry entry;
    entry.m_address = "127.0.0.1";
    std::vector<QString> expected;
    ModalDriver driver([&](QWidget*) {
        auto* oid = qobject_cast<QLineEdit*>(entry.GetDlgItem(OIDEntry::IDC_OID));
        for (const QString& shape : shapes) {
            oid->setText(shape);
            DialogSteps::Click(entry, OIDEntry::IDC_TEST);
            expected.push_back("No value returned from 127.0.0.1 for OID: " + shape);
            EXPECT_EQ(oid->text(), shape);
        }
        ModalDriver::Type(Qt::Key_Escape);
    });
    entry.DoModal();
    EXPECT_EQ(boxes.Texts(), expected);
}

// An OID pasted from a terminal or from snmpwalk's output, white space and line breaks around
// it, is read without them and kept as it stands.
TEST_F(DialogsAgentTest, OidTestTakesTheOidWithoutTheWhiteSpaceAroundIt) {
    const QString pasted[] = {" 1.3.6.1.2.1.1.1.0\n", "\r\n\ttormikSite.0 \r\n",
                              "TORMIK-TEST-MIB::tormikRoomRack.\"lab rack\"\n"};
    OIDEntry entry;
    entry.m_address = "127.0.0.1";
    ModalDriver driver([&](QWidget*) {
        auto* oid = qobject_cast<QLineEdit*>(entry.GetDlgItem(OIDEntry::IDC_OID));
        for (const QString& text : pasted) {
            oid->setText(text);
            DialogSteps::Click(entry, OIDEntry::IDC_TEST);
        }
        DialogSteps::Type(entry, OIDEntry::IDC_NAME, "Rack");
        ModalDriver::Type(Qt::Key_Return);
    });
    EXPECT_EQ(entry.DoModal(), IDOK);
    EXPECT_EQ(boxes.Texts(), (std::vector<QString>{"Value: Edge router 4.2\r\n",
                                                   "Value: Belvane lab\r\n", "Value: rack 7\r\n"}));
    EXPECT_EQ(entry.m_oid, pasted[2]) << "OK keeps the text as it stands";
}

} // namespace
