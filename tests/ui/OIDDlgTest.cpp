/*
 * Drives the device settings dialog OIDDlg through its modal loop, with a DeviceStub set as its
 * SNMP manager and a MessageBoxHook collecting every message box it shows. Each test seeds
 * dialog.m_device, then Run opens the dialog, looks up the OID list and address control, and calls
 * the test's action, which must close the dialog with OK, Cancel or Escape. Nested OID dialogs are
 * driven through InEntry, which opens an OIDEntry from a button and runs a lambda inside it. Once
 * the loop ends, tests check what was written to m_device, the message texts in order, and the
 * calls the stub saw.
 */
#include "tests/dialogkit/GuiTest.h"
#include "tests/dialogkit/ModalDriver.h"
#include "tests/ui/DeviceStub.h"
#include "tests/ui/DialogSteps.h"

#include "dialogkit/IPAddressCtrl.h"
#include "dialogkit/ListCtrl.h"
#include "dialogkit/MessageBox.h"
#include "ui/OIDDlg.h"
#include "ui/OIDEntry.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using Rows = std::vector<std::pair<QString, QString>>;

// Fills name, address and community so a test can tell which fields the dialog shows and which OK
// keeps; the OID list defaults to empty and is moved in.
DeviceRecord Record(std::list<OIDItem> oids = {}) {
    DeviceRecord device;
    device.name = L"core";
    device.address = L"10.0.0.5";
    device.community = L"private";
    device.oids = std::move(oids);
    return device;
}

// Members are built in declaration order, so device and boxes exist before dialog and are
// destroyed after it.
class OIDDlgTest : public GuiTest {
protected:
    // The dialog holds a plain pointer to device; since device is declared before dialog, it
    // outlives every use the dialog makes of it.
    OIDDlgTest() { dialog.m_snmpManager = &device; }

    // Runs the dialog and acts on it from inside its modal loop; the action must end it.
    int Run(const std::function<void()>& action) {
        // Looked up on every run, from inside the modal loop; the helpers below dereference list
        // and address without checks, so they only work inside an action.
        return DialogSteps::Run(dialog, [&] {
            list = qobject_cast<ListCtrl*>(dialog.GetDlgItem(OIDDlg::IDC_OIDS));
            address = qobject_cast<IPAddressCtrl*>(dialog.GetDlgItem(OIDDlg::IDC_ADDRESS));
            ASSERT_NE(list, nullptr);
            ASSERT_NE(address, nullptr);
            action();
        });
    }

    // Opens an OIDEntry from the given button (Add or Edit) and runs action in it; a false result
    // from InDialog fails the test.
    void InEntry(int button, const std::function<void(OIDEntry&)>& action) {
        EXPECT_TRUE(DialogSteps::InDialog<OIDEntry>(dialog, button, action));
    }
    QLineEdit* Edit(int id) const { return qobject_cast<QLineEdit*>(dialog.GetDlgItem(id)); }
    void Click(int id) const { DialogSteps::Click(dialog, id); }
    void TypeInto(int id, const QString& text) const { DialogSteps::Type(dialog, id, text); }
    void TypeAddress(const QString& text) const { TypeInto(OIDDlg::IDC_ADDRESS, text); }
    void SelectRow(int row) const { DialogSteps::SelectRow(*list, row); }
    // Returns how many of the four address parts hold a value, as GetAddress counts them: "10.0.0"
    // gives 3 and an empty field 0; the bytes themselves are discarded.
    int FilledAddressFields() const {
        unsigned char f[4];
        return address->GetAddress(f[0], f[1], f[2], f[3]);
    }
    // Reads every row back as (column 0, column 1), name then OID, in display order, so
    // comparisons catch order and duplicates.
    Rows ListRows() const {
        Rows rows;
        for (int row = 0; row < list->GetItemCount(); ++row)
            rows.emplace_back(list->GetItemText(row, 0), list->GetItemText(row, 1));
        return rows;
    }
    // Records each SNMP call the dialog makes and replies as the test sets it with Answer or
    // Silent.
    DeviceStub device;
    MessageBoxHook boxes;
    OIDDlg dialog;
    // Null until Run has looked the controls up.
    ListCtrl* list = nullptr;
    IPAddressCtrl* address = nullptr;
};

// A default device: empty name, community "public", no address parts, no rows, and the focus on
// OK.
TEST_F(OIDDlgTest, ANewDeviceOpensWithDefaultsAndFocusOnOk) {
    Run([&] {
        EXPECT_TRUE(Edit(OIDDlg::IDC_NAME)->text().isEmpty());
        EXPECT_EQ(Edit(OIDDlg::IDC_COMMUNITY)->text(), "public");
        EXPECT_EQ(FilledAddressFields(), 0);
        EXPECT_EQ(list->GetItemCount(), 0);
        EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(), "Name");
        EXPECT_EQ(list->model()->headerData(1, Qt::Horizontal).toString(), "OID");
        // Pixels of Windows' dialog font, whose average letter is 6 pixels wide, in proportion
        // to the dialog's font.
        const double scale = dialog.BaseUnits().width() / 6.0;
        // Widths are 100 and 325 scaled by the font: with a base width of 9, scale is 1.5 and the
        // columns are 150 and 488, since lround takes 487.5 away from zero.
        EXPECT_EQ(list->columnWidth(0), std::lround(100 * scale));
        EXPECT_EQ(list->columnWidth(1), std::lround(325 * scale));
        EXPECT_EQ(QApplication::focusWidget(), dialog.GetDlgItem(IDOK));
        Click(IDCANCEL);
    });
}

// Rows appear once per OID in list order, duplicates included, and an empty community with a name
// present shows empty, unlike the "public" a new device gets.
TEST_F(OIDDlgTest, AnExistingDeviceOpensWithItsFieldsAndOneRowPerOidInOrder) {
    dialog.m_device = Record({{L"Name", L"1.3.6.1.2.1.1.5.0"},
                              {L"Uptime", L"1.3.6.1.2.1.1.3.0"},
                              {L"Name", L"1.3.6.1.2.1.1.5.0"}});
    dialog.m_device.community.clear();
    Run([&] {
        EXPECT_EQ(Edit(OIDDlg::IDC_NAME)->text(), "core");
        EXPECT_TRUE(Edit(OIDDlg::IDC_COMMUNITY)->text().isEmpty())
            << "an empty community stays empty";
        unsigned char f[4];
        EXPECT_EQ(address->GetAddress(f[0], f[1], f[2], f[3]), 4);
        // Widened to int so a mismatch prints numbers rather than characters.
        EXPECT_EQ((std::vector<int>{f[0], f[1], f[2], f[3]}), (std::vector<int>{10, 0, 0, 5}));
        EXPECT_EQ(ListRows(), (Rows{{"Name", "1.3.6.1.2.1.1.5.0"},
                                    {"Uptime", "1.3.6.1.2.1.1.3.0"},
                                    {"Name", "1.3.6.1.2.1.1.5.0"}}));
        Click(IDCANCEL);
    });
}

// A record with an empty name opens like a new device: its community shows "public", not
// "private", and its OID row is not listed. OK then builds name, address, community and rows from
// the dialog alone, while logFile, which the dialog leaves alone, comes through unchanged.
TEST_F(OIDDlgTest, ARecordWithoutANameShowsNothingOfItAndOkReplacesAllOfIt) {
    dialog.m_device = Record({{L"Uptime", L"1.3.6.1.2.1.1.3.0"}});
    dialog.m_device.name.clear();
    dialog.m_device.logFile = L"kept";
    const int result = Run([&] {
        EXPECT_TRUE(Edit(OIDDlg::IDC_NAME)->text().isEmpty());
        EXPECT_EQ(Edit(OIDDlg::IDC_COMMUNITY)->text(), "public");
        EXPECT_EQ(FilledAddressFields(), 0);
        EXPECT_EQ(list->GetItemCount(), 0);
        TypeInto(OIDDlg::IDC_NAME, "edge");
        TypeAddress("192.168.1.20");
        Click(IDOK);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_device.name, L"edge");
    EXPECT_EQ(dialog.m_device.address, L"192.168.1.20");
    EXPECT_EQ(dialog.m_device.community, L"public");
    EXPECT_TRUE(dialog.m_device.oids.empty());
    EXPECT_EQ(dialog.m_device.logFile, L"kept");
}

// Each refused OK leaves the dialog open with everything as typed. The name is checked first, so
// with both fields bad only the name message appears; messages accumulate, so expected grows by
// one per case.
TEST_F(OIDDlgTest, OkChecksTheNameFirstThenTheAddressAndStaysOpenAsTyped) {
    const struct {
        const char* name;
        const char* address;
        const char* message;
    } cases[] = {
        {"", "10.0.0", "Must specify a device name\r\n"},
        {"", "", "Must specify a device name\r\n"},
        {"core", "10.0.0", "Not a valid IP Address\r\n"},
        {"core", "", "Not a valid IP Address\r\n"},
    };
    dialog.m_device = Record({{L"Uptime", L"1.3.6.1.2.1.1.3.0"}});
    // Kept to show that a refused OK followed by Cancel writes nothing.
    const DeviceRecord before = dialog.m_device;
    std::vector<QString> expected;
    Run([&] {
        for (const auto& c : cases) {
            TypeInto(OIDDlg::IDC_NAME, c.name);
            TypeAddress(c.address);
            // Typed every time to show a refused OK does not reset the community either.
            TypeInto(OIDDlg::IDC_COMMUNITY, "typed");
            Click(IDOK);
            expected.push_back(c.message);
            EXPECT_EQ(boxes.Texts(), expected) << c.name << "/" << c.address;
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(Edit(OIDDlg::IDC_NAME)->text(), c.name);
            EXPECT_EQ(Edit(OIDDlg::IDC_COMMUNITY)->text(), "typed");
            // A partial address stays in its parts after the refusal: "10.0.0" keeps 3, "" keeps
            // none.
            EXPECT_EQ(FilledAddressFields(), QString(c.address).isEmpty() ? 0 : 3);
        }
        Click(IDCANCEL);
    });
    EXPECT_EQ(dialog.m_device.name, before.name);
    EXPECT_EQ(dialog.m_device.community, before.community);
    EXPECT_EQ(dialog.m_device.oids, before.oids);
}

TEST_F(OIDDlgTest, OkWritesTheRecordAsTypedWithTheRowsInOrder) {
    const int result = Run([&] {
        TypeInto(OIDDlg::IDC_NAME, "   ");
        TypeAddress("0.0.0.0");
        TypeInto(OIDDlg::IDC_COMMUNITY, "");
        // The same entry twice, to show duplicates are not merged.
        for (int i = 0; i < 2; ++i)
            InEntry(OIDDlg::IDC_ADD, [](OIDEntry& entry) {
                DialogSteps::FillEntry(entry, "Name", "1.3.6.1.2.1.1.5.0");
                ModalDriver::Type(Qt::Key_Return);
            });
        InEntry(OIDDlg::IDC_ADD, [](OIDEntry& entry) {
            DialogSteps::FillEntry(entry, "Uptime", "not checked here");
            ModalDriver::Type(Qt::Key_Return);
        });
        Click(IDOK);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_device.name, L"   ");
    EXPECT_EQ(dialog.m_device.address, L"0.0.0.0");
    EXPECT_EQ(dialog.m_device.community, L"");
    EXPECT_EQ(dialog.m_device.oids, (std::list<OIDItem>{{L"Name", L"1.3.6.1.2.1.1.5.0"},
                                                        {L"Name", L"1.3.6.1.2.1.1.5.0"},
                                                        {L"Uptime", L"not checked here"}}));
    // A new record, so logFile keeps its default empty value.
    EXPECT_TRUE(dialog.m_device.logFile.empty());
}

// Adding a row, deleting one and renaming all happen in the dialog's controls only; Escape leaves
// m_device exactly as it was.
TEST_F(OIDDlgTest, CancelDropsEveryChangeToTheRowsAndFields) {
    dialog.m_device = Record({{L"Uptime", L"1.3.6.1.2.1.1.3.0"}});
    const DeviceRecord before = dialog.m_device;
    const int result = Run([&] {
        InEntry(OIDDlg::IDC_ADD, [](OIDEntry& entry) {
            DialogSteps::FillEntry(entry, "Name", "1.3.6.1.2.1.1.5.0");
            ModalDriver::Type(Qt::Key_Return);
        });
        // After the add there are two rows; row 0 is the record's original Uptime row.
        SelectRow(0);
        Click(OIDDlg::IDC_DELETE);
        TypeInto(OIDDlg::IDC_NAME, "other");
        ModalDriver::Type(Qt::Key_Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dialog.m_device.name, before.name);
    EXPECT_EQ(dialog.m_device.address, before.address);
    EXPECT_EQ(dialog.m_device.oids, before.oids);
}

// Add passes the address and community as they stand in the dialog to the new OIDEntry; an
// incomplete address goes over as an empty string, and name and OID start empty. Escape there adds
// nothing, Return appends one row, and an incomplete address raises no message here.
TEST_F(OIDDlgTest, AddHandsTheAddressAndCommunityToTheOidDialogAndAppendsOnOkOnly) {
    Run([&] {
        TypeAddress("10.0.0");
        TypeInto(OIDDlg::IDC_COMMUNITY, "typed");
        InEntry(OIDDlg::IDC_ADD, [](OIDEntry& entry) {
            EXPECT_TRUE(entry.m_address.isEmpty()) << "an incomplete address is handed on empty";
            EXPECT_EQ(entry.m_community, "typed");
            EXPECT_TRUE(entry.m_name.isEmpty());
            EXPECT_TRUE(entry.m_oid.isEmpty());
            DialogSteps::FillEntry(entry, "Name", "1.3.6.1.2.1.1.5.0");
            ModalDriver::Type(Qt::Key_Escape);
        });
        EXPECT_EQ(list->GetItemCount(), 0);

        TypeAddress("10.0.0.9");
        InEntry(OIDDlg::IDC_ADD, [](OIDEntry& entry) {
            EXPECT_EQ(entry.m_address, "10.0.0.9");
            DialogSteps::FillEntry(entry, "Name", "1.3.6.1.2.1.1.5.0");
            ModalDriver::Type(Qt::Key_Return);
        });
        EXPECT_EQ(ListRows(), (Rows{{"Name", "1.3.6.1.2.1.1.5.0"}}));
        Click(IDCANCEL);
    });
    EXPECT_TRUE(boxes.Texts().empty());
}

// With no row selected, Edit opens no dialog and Delete removes nothing. The scoped driver fails
// the test if any modal window appears while it exists, and Ran confirms it never did.
TEST_F(OIDDlgTest, EditAndDeleteActOnTheMarkedRowOnly) {
    dialog.m_device = Record({{L"Name", L"1.3.6.1.2.1.1.5.0"},
                              {L"Uptime", L"1.3.6.1.2.1.1.3.0"},
                              {L"Contact", L"1.3.6.1.2.1.1.4.0"}});
    Run([&] {
        {
            ModalDriver none([](QWidget*) { ADD_FAILURE() << "no dialog opens without a mark"; });
            Click(OIDDlg::IDC_EDIT);
            Click(OIDDlg::IDC_DELETE);
            // Gives a dialog opened through a queued event time to appear before the check.
            QTest::qWait(300);
            EXPECT_FALSE(none.Ran());
        }
        EXPECT_EQ(list->GetItemCount(), 3);

        // Edit fills the OID dialog from the selected row plus the record's address and community,
        // and OK there rewrites only that row.
        SelectRow(1);
        InEntry(OIDDlg::IDC_EDIT, [](OIDEntry& entry) {
            EXPECT_EQ(entry.m_name, "Uptime");
            EXPECT_EQ(entry.m_oid, "1.3.6.1.2.1.1.3.0");
            EXPECT_EQ(entry.m_address, "10.0.0.5");
            EXPECT_EQ(entry.m_community, "private");
            EXPECT_EQ(qobject_cast<QLineEdit*>(entry.GetDlgItem(OIDEntry::IDC_NAME))->text(),
                      "Uptime");
            DialogSteps::FillEntry(entry, "Up", "1.3.6.1.2.1.25.1.1.0");
            ModalDriver::Type(Qt::Key_Return);
        });
        // Escape on the third row's OID dialog leaves that row as it was.
        SelectRow(2);
        InEntry(OIDDlg::IDC_EDIT, [](OIDEntry& entry) {
            DialogSteps::FillEntry(entry, "changed", "changed");
            ModalDriver::Type(Qt::Key_Escape);
        });
        EXPECT_EQ(ListRows(), (Rows{{"Name", "1.3.6.1.2.1.1.5.0"},
                                    {"Up", "1.3.6.1.2.1.25.1.1.0"},
                                    {"Contact", "1.3.6.1.2.1.1.4.0"}}));

        // Deleting the selected first row moves the others up one place.
        SelectRow(0);
        Click(OIDDlg::IDC_DELETE);
        EXPECT_EQ(ListRows(),
                  (Rows{{"Up", "1.3.6.1.2.1.25.1.1.0"}, {"Contact", "1.3.6.1.2.1.1.4.0"}}));
        Click(IDCANCEL);
    });
    EXPECT_TRUE(boxes.Texts().empty());
}

// Tab into the OID list leaves the focus on its first row, nothing selected: Up there selects it
// for Edit. A double-click on a row opens its OID dialog as Edit does, and OK there writes that
// row.
TEST_F(OIDDlgTest, AKeyOnTheFocusedRowSelectsItAndADoubleClickEditsTheRow) {
    dialog.m_device = Record({{L"Name", L"1.3.6.1.2.1.1.5.0"},
                              {L"Uptime", L"1.3.6.1.2.1.1.3.0"},
                              {L"Contact", L"1.3.6.1.2.1.1.4.0"}});
    Run([&] {
        // Focus on the community field, so one Tab lands on the list, which follows it in the tab
        // order.
        Edit(OIDDlg::IDC_COMMUNITY)->setFocus();
        ModalDriver::Type(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), list);
        ModalDriver::Type(Qt::Key_Up);
        InEntry(OIDDlg::IDC_EDIT, [](OIDEntry& entry) {
            EXPECT_EQ(entry.m_name, "Name");
            ModalDriver::Type(Qt::Key_Escape);
        });

        // The double-click itself opens the OID dialog here, in place of a button, and the edit
        // lands on row 2.
        EXPECT_TRUE(DialogSteps::InDialogOpenedBy<OIDEntry>(
            dialog, [&] { DialogSteps::DoubleClickRow(*list, 2); },
            [](OIDEntry& entry) {
                EXPECT_EQ(entry.m_name, "Contact");
                EXPECT_EQ(entry.m_address, "10.0.0.5");
                DialogSteps::FillEntry(entry, "Mail", "1.3.6.1.2.1.1.4.0");
                ModalDriver::Type(Qt::Key_Return);
            }));
        EXPECT_EQ(ListRows(), (Rows{{"Name", "1.3.6.1.2.1.1.5.0"},
                                    {"Uptime", "1.3.6.1.2.1.1.3.0"},
                                    {"Mail", "1.3.6.1.2.1.1.4.0"}}));
        Click(IDCANCEL);
    });
    EXPECT_TRUE(boxes.Texts().empty());
}

// Test on a device: an incomplete address gives a message and sends nothing. An empty community is
// sent as "public", an empty name does not block Test, and the OID text reaches StrToOid with a
// leading dot. A reply shows as "System: " plus the text; a silent device gives "No response from"
// plus the address.
TEST_F(OIDDlgTest, TestReadsTheSystemDescriptionWithTheCommunityAsTyped) {
    dialog.m_device = Record();
    Run([&] {
        TypeAddress("10.0.0");
        Click(OIDDlg::IDC_TEST);
        EXPECT_TRUE(device.calls.empty()) << "nothing is sent for an incomplete address";

        TypeAddress("10.0.0.7");
        TypeInto(OIDDlg::IDC_COMMUNITY, "");
        TypeInto(OIDDlg::IDC_NAME, "");
        // Sets the stub's reply for the requests that follow.
        device.Answer("Linux core 6.1");
        Click(OIDDlg::IDC_TEST);
        EXPECT_EQ(device.Last("Open").text, "10.0.0.7");
        EXPECT_EQ(device.Last("Open").community, "public");
        EXPECT_EQ(device.Last("StrToOid").text, ".1.3.6.1.2.1.1.1.0");

        TypeInto(OIDDlg::IDC_COMMUNITY, "typed");
        // From here the stub gives no reply.
        device.Silent();
        Click(OIDDlg::IDC_TEST);
        EXPECT_EQ(device.Last("Open").community, "typed");
        // The override cursor is cleared even after a request that got no reply.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(dialog.isVisible());
        Click(IDCANCEL);
    });
    EXPECT_EQ(boxes.Texts(),
              (std::vector<QString>{"Not a valid IP Address\r\n", "System: Linux core 6.1\r\n",
                                    "No response from 10.0.0.7"}));
    // Each box, the successful reply included, uses the OK button with the error icon.
    for (const MessageBoxHook::Message& message : boxes.Messages())
        EXPECT_EQ(message.type, MB_OK | MB_ICONERROR);
    // One entry per request actually sent: the click with an incomplete address sent none, so two.
    EXPECT_EQ(device.cursorsDuringRequests,
              (std::vector<Qt::CursorShape>{Qt::WaitCursor, Qt::WaitCursor}));
}

// The address control counts as a single tab stop although focus can sit inside one of its parts;
// order ends with OK again to check that Tab wraps around.
TEST_F(OIDDlgTest, TheAddressFieldIsOneStopInTheTemplatesTabOrder) {
    Run([&] {
        const std::vector<int> order = {IDOK,
                                        IDCANCEL,
                                        OIDDlg::IDC_NAME,
                                        OIDDlg::IDC_ADDRESS,
                                        OIDDlg::IDC_COMMUNITY,
                                        OIDDlg::IDC_OIDS,
                                        OIDDlg::IDC_ADD,
                                        OIDDlg::IDC_EDIT,
                                        OIDDlg::IDC_DELETE,
                                        OIDDlg::IDC_TEST,
                                        IDOK};
        for (std::size_t i = 1; i < order.size(); ++i) {
            if (order[i - 1] == OIDDlg::IDC_ADDRESS)
                ModalDriver::TypeText("10.1"); // leave from inside the second field
            ModalDriver::Type(Qt::Key_Tab);
            // Focus may rest on a part inside the address control, so a stop also matches any
            // descendant of the expected control.
            QWidget* focused = QApplication::focusWidget();
            EXPECT_TRUE(focused == dialog.GetDlgItem(order[i]) ||
                        dialog.GetDlgItem(order[i])->isAncestorOf(focused))
                << "step " << i;
        }
        // Backtab from the final OK: i runs from 10 down to 4, each step expecting order[i-1], and
        // the loop stops before the name field, leaving focus in the address control.
        for (std::size_t i = order.size() - 1; order[i - 1] != OIDDlg::IDC_NAME; --i) {
            ModalDriver::Type(Qt::Key_Backtab);
            QWidget* focused = QApplication::focusWidget();
            EXPECT_TRUE(focused == dialog.GetDlgItem(order[i - 1]) ||
                        dialog.GetDlgItem(order[i - 1])->isAncestorOf(focused))
                << "back to step " << i - 1;
        }
        // Backtab from the second part must reach the name field in one step, not stop at the
        // address's first part.
        ModalDriver::TypeText("1.2"); // leave backwards from inside the second field
        ModalDriver::Type(Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), dialog.GetDlgItem(OIDDlg::IDC_NAME));
        Click(IDCANCEL);
    });
}

} // namespace
