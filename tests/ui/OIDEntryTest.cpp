/*
 * Drives the OID dialog OIDEntry in its modal loop, with a DeviceStub as its SNMP manager and a
 * MessageBoxHook collecting message boxes. Tests seed m_name, m_oid, m_address and m_community
 * before opening; the fields show name and OID, and OK writes the typed texts back. The Test
 * button checks the OID text, then the address, then asks the stub for the value, and reports the
 * outcome in a message box. Extra OIDEntry instances opened with their own ModalDriver never press
 * Test, so they get no manager.
 */
#include "tests/dialogkit/GuiTest.h"
#include "tests/dialogkit/ModalDriver.h"
#include "tests/ui/DeviceStub.h"
#include "tests/ui/DialogSteps.h"

#include "dialogkit/MessageBox.h"
#include "ui/OIDEntry.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QTest>

#include <functional>

namespace {

class OIDEntryTest : public GuiTest {
protected:
    // device is declared before entry, so it outlives the pointer set here.
    OIDEntryTest() { entry.m_snmpManager = &device; }

    int Run(const std::function<void()>& action) { return DialogSteps::Run(entry, action); }

    QLineEdit* Edit(int id) const { return qobject_cast<QLineEdit*>(entry.GetDlgItem(id)); }
    void Click(int id) const { DialogSteps::Click(entry, id); }
    void TypeInto(int id, const QString& text) const { DialogSteps::Type(entry, id, text); }

    DeviceStub device;
    MessageBoxHook boxes;
    OIDEntry entry;
};

// The fields show m_name and m_oid only when m_oid is set: with a name alone both stay empty. OK
// holds the focus on opening.
TEST_F(OIDEntryTest, OpensWithTheEntryOnlyWhenItHasAnOid) {
    entry.m_name = "Uptime";
    entry.m_oid = "1.3.6.1.2.1.1.3.0";
    Run([&] {
        EXPECT_EQ(Edit(OIDEntry::IDC_NAME)->text(), "Uptime");
        EXPECT_EQ(Edit(OIDEntry::IDC_OID)->text(), "1.3.6.1.2.1.1.3.0");
        EXPECT_EQ(QApplication::focusWidget(), entry.GetDlgItem(IDOK));
        ModalDriver::Type(Qt::Key_Escape);
    });

    OIDEntry nameOnly;
    nameOnly.m_name = "Uptime";
    ModalDriver driver([&](QWidget*) {
        EXPECT_TRUE(
            qobject_cast<QLineEdit*>(nameOnly.GetDlgItem(OIDEntry::IDC_NAME))->text().isEmpty());
        EXPECT_TRUE(
            qobject_cast<QLineEdit*>(nameOnly.GetDlgItem(OIDEntry::IDC_OID))->text().isEmpty());
        ModalDriver::Type(Qt::Key_Escape);
    });
    EXPECT_EQ(nameOnly.DoModal(), IDCANCEL);
}

// Return at once accepts an existing entry unchanged with no message, but a new, empty one is
// refused and the dialog stays open.
TEST_F(OIDEntryTest, EnterOnOpeningAcceptsAnExistingEntryAndRefusesANewOne) {
    entry.m_name = "Uptime";
    entry.m_oid = "1.3.6.1.2.1.1.3.0";
    EXPECT_EQ(Run([] { ModalDriver::Type(Qt::Key_Return); }), IDOK);
    EXPECT_EQ(entry.m_name, "Uptime");
    EXPECT_EQ(entry.m_oid, "1.3.6.1.2.1.1.3.0");
    EXPECT_TRUE(boxes.Texts().empty());

    OIDEntry fresh;
    ModalDriver driver([&](QWidget*) {
        ModalDriver::Type(Qt::Key_Return);
        EXPECT_TRUE(fresh.isVisible());
        ModalDriver::Type(Qt::Key_Escape);
    });
    EXPECT_EQ(fresh.DoModal(), IDCANCEL);
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{"Name and OID required"});
}

// Any empty text is refused, keeping what was typed; Cancel afterwards leaves the caller's m_name
// and m_oid untouched. Texts of blanks are not empty, so OK accepts them and stores them
// untrimmed.
TEST_F(OIDEntryTest, OkNeedsBothTextsAndKeepsThemExactlyAsTyped) {
    entry.m_name = "caller's name";
    entry.m_oid = "caller's oid";
    const struct {
        const char* name;
        const char* oid;
    } incomplete[] = {{"Location", ""}, {"", "1.3.6.1.2.1.1.6.0"}, {"", ""}};
    Run([&] {
        for (const auto& c : incomplete) {
            TypeInto(OIDEntry::IDC_NAME, c.name);
            TypeInto(OIDEntry::IDC_OID, c.oid);
            Click(IDOK);
            EXPECT_TRUE(entry.isVisible()) << c.name << "/" << c.oid;
            EXPECT_EQ(Edit(OIDEntry::IDC_NAME)->text(), c.name);
            EXPECT_EQ(Edit(OIDEntry::IDC_OID)->text(), c.oid);
        }
        Click(IDCANCEL);
    });
    // One message per refused case.
    EXPECT_EQ(boxes.Texts(), std::vector<QString>(3, "Name and OID required"));
    EXPECT_EQ(entry.m_name, "caller's name");
    EXPECT_EQ(entry.m_oid, "caller's oid");

    OIDEntry typed;
    ModalDriver driver([&](QWidget*) {
        DialogSteps::FillEntry(typed, "  Location ", "   ");
        ModalDriver::Type(Qt::Key_Return);
    });
    EXPECT_EQ(typed.DoModal(), IDOK);
    EXPECT_EQ(typed.m_name, "  Location ");
    EXPECT_EQ(typed.m_oid, "   ");
}

// With no OID the message is "No OID set"; with an OID but no m_address it is the address message;
// neither sends any call, and the typed OID stays.
TEST_F(OIDEntryTest, TestChecksTheOidFirstThenTheAddressAndSendsNothingWithoutThem) {
    Run([&] {
        Click(OIDEntry::IDC_TEST);
        TypeInto(OIDEntry::IDC_OID, "1.3.6.1.2.1.1.5.0");
        Click(OIDEntry::IDC_TEST);
        EXPECT_EQ(Edit(OIDEntry::IDC_OID)->text(), "1.3.6.1.2.1.1.5.0");
        Click(IDCANCEL);
    });
    EXPECT_EQ(boxes.Texts(),
              (std::vector<QString>{"No OID set\r\n", "No valid IP Address set\r\n"}));
    EXPECT_TRUE(device.calls.empty());
}

// Test uses the OID as typed in the field, not m_oid, sends an empty community as "public" and
// prefixes the dotted text with a dot for StrToOid. No reply, an empty reply and blanks as the OID
// all give the same "No value" message, and each box uses the error icon.
TEST_F(OIDEntryTest, TestReadsTheOidAsTypedAndShowsTheValueOrItsAbsence) {
    entry.m_address = "10.0.0.5";
    entry.m_community = "";
    entry.m_name = "Name";
    entry.m_oid = "1.3.6.1.2.1.1.5.0";
    Run([&] {
        device.Answer("core-switch");
        TypeInto(OIDEntry::IDC_OID, "1.3.6.1.2.1.1.1.0");
        Click(OIDEntry::IDC_TEST);
        EXPECT_EQ(device.Last("Open").text, "10.0.0.5");
        EXPECT_EQ(device.Last("Open").community, "public");
        EXPECT_EQ(device.Last("StrToOid").text, ".1.3.6.1.2.1.1.1.0");

        device.Silent();
        Click(OIDEntry::IDC_TEST);
        // An empty reply is reported the same way as no reply.
        device.Answer("");
        Click(OIDEntry::IDC_TEST);
        // Blanks pass the emptiness check; the request then finds no value.
        TypeInto(OIDEntry::IDC_OID, "  ");
        Click(OIDEntry::IDC_TEST);
        EXPECT_TRUE(entry.isVisible());
        EXPECT_EQ(Edit(OIDEntry::IDC_NAME)->text(), "Name");
        EXPECT_EQ(Edit(OIDEntry::IDC_OID)->text(), "  ");
        Click(IDCANCEL);
    });
    EXPECT_EQ(boxes.Texts(),
              (std::vector<QString>{"Value: core-switch\r\n",
                                    "No value returned from 10.0.0.5 for OID: 1.3.6.1.2.1.1.1.0",
                                    "No value returned from 10.0.0.5 for OID: 1.3.6.1.2.1.1.1.0",
                                    "No value returned from 10.0.0.5 for OID:   "}));
    for (const MessageBoxHook::Message& message : boxes.Messages())
        EXPECT_EQ(message.type, MB_OK | MB_ICONERROR);
    EXPECT_EQ(entry.m_oid, "1.3.6.1.2.1.1.5.0") << "Cancel keeps the caller's entry";
}

// Where the OID text gave no request the dialog says why: a text that is not an OID, or names no
// MIB module defines, with the folders read, the user's first.
TEST_F(OIDEntryTest, TestSaysWhyNothingWasSentForARefusedText) {
    // The folder list is given in the order the message must show it.
    entry.m_address = "10.0.0.5";
    device.mibFolders = {"/home/ann/.snmp/mibs", "/usr/share/snmp/mibs/ietf",
                         "/usr/share/snmp/mibs"};
    // Every conversion fails, and strToOidRefusal picks which reason the stub reports for each
    // case.
    device.strToOidSucceeds = false;
    const struct {
        OidRefusal refusal;
        QString oid;
    } refused[] = {{OidRefusal::UnknownName, "IF-MIB::ifDescr.1"},
                   {OidRefusal::NotAnOid, "SNMPv2-MIB:sysDescr.0"}};
    Run([&] {
        for (const auto& r : refused) {
            device.strToOidRefusal = r.refusal;
            TypeInto(OIDEntry::IDC_OID, r.oid);
            Click(OIDEntry::IDC_TEST);
            EXPECT_EQ(Edit(OIDEntry::IDC_OID)->text(), r.oid);
        }
        Click(IDCANCEL);
    });
    EXPECT_EQ(boxes.Texts(),
              (std::vector<QString>{
                  "No MIB module on this machine defines IF-MIB::ifDescr.1\r\n"
                  "Folders read:\r\n/home/ann/.snmp/mibs\r\n/usr/share/snmp/mibs/ietf\r\n"
                  "/usr/share/snmp/mibs\r\n"
                  "The package snmp-mibs-downloader brings Debian's standard modules.\r\n"
                  "Names are read again once a module is added.\r\n",
                  "Not an OID: \"SNMPv2-MIB:sysDescr.0\"\r\n"
                  "An OID is numbers or names joined by dots, for example:\r\n"
                  "1.3.6.1.2.1.1.5.0\r\nSNMPv2-MIB::sysName.0\r\n"}));
    for (const MessageBoxHook::Message& message : boxes.Messages())
        EXPECT_EQ(message.type, MB_OK | MB_ICONERROR);
    // A refused conversion stops Test before any request is made.
    EXPECT_EQ(device.Count("Request"), 0u);
}

// Against a silent device the request blocks the event loop for 0.8 s.
TEST_F(OIDEntryTest, TestShowsTheWaitCursorOnlyWhileTheRequestRunsAndBeforeItBlocks) {
    entry.m_address = "10.0.0.5";
    entry.m_oid = "1.3.6.1.2.1.1.5.0";
    entry.m_name = "Name";
    device.Silent();
    // Wayland's client sends what it queued, the new cursor among it, only when the event loop
    // wakes: without a turn of it first, the arrow can stay for the whole request.
    bool loopRanUnderWaitCursor = false;
    // Notes whether the event loop woke while the wait cursor was set; the connection lives until
    // disconnected below.
    const QMetaObject::Connection awake = QObject::connect(
        QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, &entry, [&] {
            if (const QCursor* cursor = QGuiApplication::overrideCursor())
                loopRanUnderWaitCursor |= cursor->shape() == Qt::WaitCursor;
        });
    // Runs while the stub blocks in the request, so it checks that the loop had already turned
    // under the wait cursor before the block began.
    device.whileBlocked = [&] { EXPECT_TRUE(loopRanUnderWaitCursor); };
    Run([&] {
        Click(OIDEntry::IDC_TEST);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        Click(IDCANCEL);
    });
    // The slot captures a local by reference, and entry, its context object, is destroyed only
    // after the test body, so the connection is removed here.
    QObject::disconnect(awake);
    EXPECT_EQ(device.cursorsDuringRequests, std::vector<Qt::CursorShape>{Qt::WaitCursor});
}

// The reply holds %s, %% and %1, and the expected text keeps them unchanged, so no format
// expansion is applied to the value.
TEST_F(OIDEntryTest, TestLeavesAValueWithFormatCharactersAsItIs) {
    entry.m_address = "10.0.0.5";
    entry.m_oid = "1.3.6.1.2.1.1.5.0";
    entry.m_name = "Name";
    device.Answer("100%s %% %1");
    Run([&] {
        Click(OIDEntry::IDC_TEST);
        Click(IDCANCEL);
    });
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{"Value: 100%s %% %1\r\n"});
}

} // namespace
