/*
 * Drives both dialogs' Test buttons against one snmpd that the whole suite shares, and checks the
 * message-box texts that MessageBoxHook collects, in the order they were shown. SetUpTestSuite
 * points the manager's MIB folders at the tests' two folders before any dialog resolves a name. It
 * then starts the agent with the tests' MIB config plus two override objects. Each test acts from
 * inside the dialog's modal loop through a ModalDriver and ends it with Escape or Return, so
 * DoModal can return. The refused-shapes test reads the agent's snmpInPkts counter before and
 * after to show that the dialog sent nothing.
 */
#include "tests/dialogkit/GuiTest.h"
#include "tests/dialogkit/ModalDriver.h"
#include "tests/ui/DialogSteps.h"

#include "dialogkit/IPAddressCtrl.h"
#include "dialogkit/MessageBox.h"
#include "snmp/NetSnmpManagerApi.h"
#include "snmp/SNMPInfo.h"
#include "tests/support/SnmpAgent.h"
#include "tests/support/TestMib.h"
#include "ui/OIDDlg.h"
#include "ui/OIDEntry.h"

#include <QLineEdit>
#include <QTest>

#include <memory>
#include <vector>

// Both dialogs' Test buttons against a real snmpd on 127.0.0.1, which answers the communities
// "public" and one in other scripts, and serves the objects of the tests' own MIB modules.
namespace {

// Arc of the two objects that the suite's overrides serve: .1 answers integer -5, and .2 answers
// an empty octet string, which the OID test expects to read as no value.
constexpr char Enterprise[] = ".1.3.6.1.4.1.99999";

// Expected box text for an OID whose names no module resolves; it lists the two folders in the
// order SetUpTestSuite set them.
QString UnknownName(const QString& oid) {
    return "No MIB module on this machine defines " + oid + "\r\nFolders read:\r\n" +
           QString::fromStdString(TestMib::Folder() + "\r\n" + TestMib::SecondFolder()) +
           "\r\nThe package snmp-mibs-downloader brings Debian's standard modules.\r\n"
           "Names are read again once a module is added.\r\n";
}

// Expected box text for input that is refused by its shape alone, before any lookup.
QString NotAnOid(const QString& oid) {
    return "Not an OID: \"" + oid +
           "\"\r\nAn OID is numbers or names joined by dots, for example:\r\n"
           "1.3.6.1.2.1.1.5.0\r\nSNMPv2-MIB::sysName.0\r\n";
}

// The datagrams the agent has taken in (snmpInPkts), this request's own included.
unsigned long PacketsIn() {
    std::wstring value;
    SNMPInfo().GetOIDValue(L"127.0.0.1", L"public", L"1.3.6.1.2.1.11.1.0", value);
    return std::stoul(value);
}

class DialogsAgentTest : public GuiTest {
protected:
    // The GuiTest base goes first; the MIB folders must be set before the agent starts and before
    // any test resolves a name such as tormikSite.0.
    static void SetUpTestSuite() {
        GuiTest::SetUpTestSuite();
        NetSnmpManagerApi::Instance().SetMibFolders({TestMib::Folder(), TestMib::SecondFolder()});
        std::vector<std::string> config = TestMib::AgentConfig();
        // snmpd's override directive takes an OID, a type and a value, here Enterprise.1 answering
        // -5.
        config.push_back(std::string("override ") + Enterprise + ".1 integer -5");
        config.push_back(std::string("override ") + Enterprise + ".2 octet_str \"\"");
        // The second community holds non-ASCII characters; ACommunityBeyondAsciiGoesOutAsUtf8
        // needs it.
        agent = std::make_unique<SnmpAgent>(SnmpAgentOptions{
            .communities = {"public", "gemeinschaft-\u00fc\u5171"},
            .sysDescr = "Edge router 4.2",
            .extraConfig = config,
            .pass = {},
        });
    }
    // Resetting the pointer stops the agent after the suite's last test.
    static void TearDownTestSuite() { agent.reset(); }

    static std::unique_ptr<SnmpAgent> agent;
    // Each test gets its own hook, so Texts() holds only that test's boxes.
    MessageBoxHook boxes;
};

std::unique_ptr<SnmpAgent> DialogsAgentTest::agent;

// The three clicks expect the empty community to be answered like "public", and "wrong" to get no
// response.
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

// The OIDs run with a leading dot and without one, an override answering -5, the override holding
// an empty string, and an arc that the agent does not serve; the last two expect no value.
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

// The names resolve through the test MIB modules in these forms: module-qualified, bare, a full
// textual path, mixed with numbers, and indexes given as a quoted string, an enum label and an IP
// address with quoted parts; the last two names are unknown.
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
        // Return presses the default OK, so DoModal returns IDOK and m_oid holds the name exactly
        // as typed, not its numeric form.
        DialogSteps::Type(entry, OIDEntry::IDC_NAME, "Port 2");
        DialogSteps::Type(entry, OIDEntry::IDC_OID, "tormikPortName.2");
        ModalDriver::Type(Qt::Key_Return);
    });
    EXPECT_EQ(entry.DoModal(), IDOK);
    EXPECT_EQ(boxes.Texts(), (std::vector<QString>{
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
                                 UnknownName("tormikNoSuchObject.0"),
                                 UnknownName("NO-SUCH-MIB::tormikSite.0"),
                             }));
    EXPECT_EQ(entry.m_oid, "tormikPortName.2");
}

// The OID dialog opened by Add takes the address and community typed in Device Settings: "wrong"
// expects no value, and "" expects the answer that public gets.
TEST_F(DialogsAgentTest, OidDialogOpenedFromDeviceSettingsTestsWithItsAddressAndCommunity) {
    OIDDlg dialog;
    ModalDriver driver([&](QWidget*) {
        DialogSteps::Type(dialog, OIDDlg::IDC_ADDRESS, "127.0.0.1");
        for (const char* community : {"wrong", ""}) {
            DialogSteps::Type(dialog, OIDDlg::IDC_COMMUNITY, community);
            // The inner driver must exist before the click, because the click enters the OID
            // dialog's loop and returns only once Escape ends it.
            ModalDriver inner([&](QWidget* modal) {
                auto& entry = *qobject_cast<OIDEntry*>(modal);
                DialogSteps::Type(entry, OIDEntry::IDC_OID, "1.3.6.1.2.1.1.1.0");
                DialogSteps::Click(entry, OIDEntry::IDC_TEST);
                ModalDriver::Type(Qt::Key_Escape);
            });
            QTest::mouseClick(dialog.GetDlgItem(OIDDlg::IDC_ADD), Qt::LeftButton);
            EXPECT_TRUE(inner.Ran());
            // Waits until Device Settings is active again, so the next iteration's typing reaches
            // it.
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
        // A plain "u" in place of the ü must get no response, so the community is not reduced to
        // ASCII.
        DialogSteps::Type(dialog, OIDDlg::IDC_COMMUNITY, QString::fromUtf8("gemeinschaft-u"));
        DialogSteps::Click(dialog, OIDDlg::IDC_TEST);
        ModalDriver::Type(Qt::Key_Escape);
    });
    dialog.DoModal();
    EXPECT_EQ(boxes.Texts(),
              (std::vector<QString>{"System: Edge router 4.2\r\n", "No response from 127.0.0.1"}));
}

// A text that is not an OID, or whose names no module defines, gets words of its own, and
// the agent takes in nothing for it.
TEST_F(DialogsAgentTest, OidTextsOfRefusedShapesSayWhySendNothingAndStayAsTyped) {
    // "1.3" plus 127 times ".1" makes 129 sub-identifiers, one more than the 128 an SNMP OID may
    // hold.
    QString tooMany = "1.3";
    for (int i = 0; i < 127; ++i)
        tooMany += ".1";
    // Shapes refused outright: a trailing dot, a doubled dot, a space, a single colon, 4294967296
    // (2^32, above a 32-bit sub-identifier), a single arc, white space only, and too many arcs.
    // The last four are well formed, but their names are in no module, for example a letter O in
    // place of a zero.
    const std::pair<QString, QString> shapes[] = {
        {"1.3.6.1.2.1.1.1.0.", NotAnOid("1.3.6.1.2.1.1.1.0.")},
        {"1.3.6.1.2.1.1..1.0", NotAnOid("1.3.6.1.2.1.1..1.0")},
        {"1.3.6.1.2.1 .1.1.0", NotAnOid("1.3.6.1.2.1 .1.1.0")},
        {"TORMIK-TEST-MIB:tormikSite.0", NotAnOid("TORMIK-TEST-MIB:tormikSite.0")},
        {"TORMIK-TEST-MIB::tormikSite.0.", NotAnOid("TORMIK-TEST-MIB::tormikSite.0.")},
        {"1.3.6.1.2.1.1.4294967296", NotAnOid("1.3.6.1.2.1.1.4294967296")},
        {"...1.3.6.1.2.1.1.1.0", NotAnOid("...1.3.6.1.2.1.1.1.0")},
        {"1", NotAnOid("1")},
        {"   ", NotAnOid("   ")},
        {tooMany, NotAnOid(tooMany)},
        {"1.3.6.1.2.1.1.1.x", UnknownName("1.3.6.1.2.1.1.1.x")},
        {"iso.3.6.1.2.1.1.1.x", UnknownName("iso.3.6.1.2.1.1.1.x")},
        {"tormikSite.O", UnknownName("tormikSite.O")},
        {"tormikLab.7.tormikSite.0", UnknownName("tormikLab.7.tormikSite.0")},
    };
    OIDEntry entry;
    entry.m_address = "127.0.0.1";
    std::vector<QString> expected;
    const unsigned long before = PacketsIn();
    ModalDriver driver([&](QWidget*) {
        auto* oid = qobject_cast<QLineEdit*>(entry.GetDlgItem(OIDEntry::IDC_OID));
        for (const auto& [shape, message] : shapes) {
            // setText places the text exactly as listed, with nothing else changing it.
            oid->setText(shape);
            DialogSteps::Click(entry, OIDEntry::IDC_TEST);
            expected.push_back(message);
            // A refused text stays in the field unchanged.
            EXPECT_EQ(oid->text(), shape);
        }
        ModalDriver::Type(Qt::Key_Escape);
    });
    entry.DoModal();
    EXPECT_EQ(boxes.Texts(), expected);
    // snmpInPkts counts the request that reads it, so the second reading is one higher than the
    // first only if the dialog sent nothing in between.
    EXPECT_EQ(PacketsIn(), before + 1) << "only the second count went out";
}

// An OID pasted from a terminal or from snmpwalk's output, white space and line breaks around
// it, is read without them and kept as it stands.
TEST_F(DialogsAgentTest, OidTestTakesTheOidWithoutTheWhiteSpaceAroundIt) {
    // Surrounding spaces, tabs and line breaks are dropped for the lookup, but the third text's
    // trailing newline must survive into m_oid.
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
