/*
 * Drives the main window's device list through the real Device Settings dialog, OIDDlg. The
 * fixture runs the window modally, opens Add or Edit from inside its loop, and fills the dialog
 * through DialogSteps. It then checks both the list rows and the window's DeviceRecord sequence,
 * which must stay in the same order. Each row shows name, address, community and the number of
 * OIDs. The tests cover OK against the other endings, devices appended before the window opens,
 * which row Edit and Delete act on after mouse or keyboard selection, address input, and records
 * with equal names keeping their own data.
 */
#include "tests/dialogkit/GuiTest.h"
#include "tests/dialogkit/ModalDriver.h"
#include "tests/ui/DialogSteps.h"

#include "dialogkit/ListCtrl.h"
#include "dialogkit/MessageBox.h"
#include "ui/CTormikDlg.h"
#include "ui/OIDDlg.h"

#include <QApplication>
#include <QTest>

#include <functional>
#include <vector>

// Adding and editing devices in the main window through the real Device Settings dialog.
namespace {

using Row = std::vector<QString>;
using Oids = std::list<OIDItem>;

class CTormikDlgDevicesTest : public GuiTest {
protected:
    // Runs the main window and acts on it from inside its modal loop, then ends it.
    void Run(const std::function<void()>& action) {
        // `list` is set afresh on each run, as
        // DevicesAppendedWhileTheWindowIsClosedShowWhenItOpens runs the window twice. With devices
        // listed, the closing Escape brings up the closing question, which `boxes` answers.
        DialogSteps::Run(window, [&] {
            list = qobject_cast<ListCtrl*>(window.GetDlgItem(CTormikDlg::IDC_DEVICES));
            ASSERT_NE(list, nullptr);
            action();
            ModalDriver::Type(Qt::Key_Escape);
        });
    }

    void InDevice(int button, const std::function<void(OIDDlg&)>& action) {
        // Fails the test when pressing `button` brings up no OIDDlg for `action` to work in.
        EXPECT_TRUE(DialogSteps::InDialog<OIDDlg>(window, button, action));
    }

    void Add(const QString& name, const QString& address, const QString& community,
             const std::vector<std::pair<QString, QString>>& oids) {
        InDevice(CTormikDlg::IDC_ADD, [&](OIDDlg& dialog) {
            // FillDevice sets name, address and community. The OIDs are then added in the given
            // order, and OK commits them.
            DialogSteps::FillDevice(dialog, name, address, community);
            for (const auto& [oidName, oid] : oids)
                DialogSteps::AddOid(dialog, oidName, oid);
            DialogSteps::Click(dialog, IDOK);
        });
    }

    void SelectRow(int row) const { DialogSteps::SelectRow(*list, row); }

    // The OIDs the Device Settings dialog shows for a row, read by opening it with Edit.
    std::vector<QString> OidsShownForRow(int row) {
        std::vector<QString> oids;
        SelectRow(row);
        InDevice(CTormikDlg::IDC_EDIT, [&](OIDDlg& dialog) {
            auto* oidList = qobject_cast<ListCtrl*>(dialog.GetDlgItem(OIDDlg::IDC_OIDS));
            // Column 1 of the dialog's OID list holds the OID itself.
            for (int i = 0; i < oidList->GetItemCount(); ++i)
                oids.push_back(oidList->GetItemText(i, 1));
            // Escape closes the dialog without changes, so reading the OIDs never edits the
            // record.
            ModalDriver::Type(Qt::Key_Escape);
        });
        return oids;
    }

    // Columns 0 to 3 are name, address, community and OID count.
    Row RowAt(int row) const {
        return {list->GetItemText(row, 0), list->GetItemText(row, 1), list->GetItemText(row, 2),
                list->GetItemText(row, 3)};
    }

    const DeviceRecord& RecordAt(int index) const {
        // at() checks the index, so a record that is not there fails the test instead of being
        // read past the end.
        return *window.Devices().at(std::size_t(index));
    }

    // Declared before `window`, so the hook is built first and destroyed last, around every
    // closing question the window asks.
    MessageBoxHook boxes;
    CTormikDlg window;
    // Set by Run inside the modal loop, and null before the first run.
    ListCtrl* list = nullptr;
};

TEST_F(CTormikDlgDevicesTest, AddAppendsTheRowAndTheRecordOnOkOnly) {
    // Three endings other than OK. None of them may add a row or a record.
    const std::function<void(OIDDlg&)> noOk[] = {
        [](OIDDlg& d) { DialogSteps::Click(d, IDCANCEL); },
        [](OIDDlg&) { ModalDriver::Type(Qt::Key_Escape); },
        [](OIDDlg& d) { d.close(); },
    };
    Run([&] {
        for (const auto& end : noOk)
            InDevice(CTormikDlg::IDC_ADD, [&](OIDDlg& dialog) {
                DialogSteps::FillDevice(dialog, "dev1", "10.0.0.5", "public");
                DialogSteps::AddOid(dialog, "Uptime", "1.3.6.1.2.1.1.3.0");
                end(dialog);
            });
        // After three attempts with a name, an address and an OID filled in, still nothing was
        // added.
        EXPECT_EQ(list->GetItemCount(), 0);
        EXPECT_TRUE(window.Devices().empty());

        Add("dev1", "10.0.0.5", "public",
            {{"Uptime", "1.3.6.1.2.1.1.3.0"}, {"Contact", "1.3.6.1.2.1.1.4.0"}});
        Add("bare", "10.0.0.6", "", {});
        ASSERT_EQ(list->GetItemCount(), 2);
        // The fourth column counts OIDs: two for dev1 and none for bare, whose empty community
        // stays empty.
        EXPECT_EQ(RowAt(0), (Row{"dev1", "10.0.0.5", "public", "2"}));
        EXPECT_EQ(RowAt(1), (Row{"bare", "10.0.0.6", "", "0"}));
        ASSERT_EQ(window.Devices().size(), 2u);
        // OIDs are stored as name and OID pairs, in the order they were added.
        EXPECT_EQ(RecordAt(0).oids,
                  (Oids{{L"Uptime", L"1.3.6.1.2.1.1.3.0"}, {L"Contact", L"1.3.6.1.2.1.1.4.0"}}));
        EXPECT_EQ(RecordAt(1).name, L"bare");
        EXPECT_TRUE(RecordAt(1).oids.empty());
    });
    // No message box text was recorded while adding.
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(CTormikDlgDevicesTest, DevicesAppendedWhileTheWindowIsClosedShowWhenItOpens) {
    // Appended before the window runs, so its row has to come from the records when the window
    // opens.
    DeviceRecord early;
    early.name = L"early";
    early.address = L"10.0.0.7";
    early.community = L"public";
    early.oids = {{L"Uptime", L"1.3.6.1.2.1.1.3.0"}};
    window.AppendDevice(early);
    Run([&] {
        ASSERT_EQ(list->GetItemCount(), 1);
        EXPECT_EQ(RowAt(0), (Row{"early", "10.0.0.7", "public", "1"}));
        EXPECT_EQ(OidsShownForRow(0), std::vector<QString>{"1.3.6.1.2.1.1.3.0"});
        Add("during", "10.0.0.8", "", {});
    });
    // A record appended between two runs lands after the one added during the first run, in append
    // order.
    early.name = L"between";
    window.AppendDevice(early);
    Run([&] {
        ASSERT_EQ(list->GetItemCount(), 3);
        EXPECT_EQ(RowAt(1), (Row{"during", "10.0.0.8", "", "0"}));
        EXPECT_EQ(RowAt(2), (Row{"between", "10.0.0.7", "public", "1"}));
    });
    EXPECT_EQ(window.Devices().size(), 3u);
}

TEST_F(CTormikDlgDevicesTest, EditWithoutAMarkOpensNothing) {
    Run([&] {
        Add("dev1", "10.0.0.5", "public", {});
        // With no row selected, Edit has no row to act on.
        list->clearSelection();
        // Any modal that opens fails the test. The 300 ms wait below gives such a modal time to
        // appear.
        ModalDriver none([](QWidget*) { ADD_FAILURE() << "Edit without a mark opened a dialog"; });
        DialogSteps::Click(window, CTormikDlg::IDC_EDIT);
        QTest::qWait(300);
        EXPECT_FALSE(none.Ran());
    });
}

TEST_F(CTormikDlgDevicesTest, EditOpensTheRowsOwnRecordAndCancelChangesNothing) {
    Run([&] {
        Add("dev1", "10.0.0.5", "public", {{"Uptime", "1.3.6.1.2.1.1.3.0"}});
        Add("dev2", "10.0.0.6", "private", {{"Contact", "1.3.6.1.2.1.1.4.0"}});
        SelectRow(1);
        InDevice(CTormikDlg::IDC_EDIT, [&](OIDDlg& dialog) {
            EXPECT_EQ(dialog.GetDlgItemText(OIDDlg::IDC_NAME), "dev2");
            EXPECT_EQ(dialog.GetDlgItemText(OIDDlg::IDC_COMMUNITY), "private");
            // A new name and an added OID, then Cancel: the row and the record must both stay as
            // they were.
            DialogSteps::Type(dialog, OIDDlg::IDC_NAME, "renamed");
            DialogSteps::AddOid(dialog, "Name", "1.3.6.1.2.1.1.5.0");
            DialogSteps::Click(dialog, IDCANCEL);
        });
        EXPECT_EQ(RowAt(1), (Row{"dev2", "10.0.0.6", "private", "1"}));
        EXPECT_EQ(RecordAt(1).name, L"dev2");
        EXPECT_EQ(RecordAt(1).oids, (Oids{{L"Contact", L"1.3.6.1.2.1.1.4.0"}}));
        EXPECT_EQ(RecordAt(0).name, L"dev1") << "the order of the records stays";
    });
}

TEST_F(CTormikDlgDevicesTest, EditThenOkReplacesTheRecordInItsPlaceAndRewritesTheRow) {
    Run([&] {
        Add("dev1", "10.0.0.5", "public", {{"Uptime", "1.3.6.1.2.1.1.3.0"}});
        Add("dev2", "10.0.0.6", "public", {});
        SelectRow(0);
        InDevice(CTormikDlg::IDC_EDIT, [&](OIDDlg& dialog) {
            DialogSteps::FillDevice(dialog, "core", "10.0.0.9", "secret");
            DialogSteps::AddOid(dialog, "Name", "1.3.6.1.2.1.1.5.0");
            DialogSteps::Type(dialog, OIDDlg::IDC_NAME, "core");
            // Return ends the dialog with OK, as the click does elsewhere.
            ModalDriver::Type(Qt::Key_Return);
        });
        // Row 0 is rewritten in place, with two OIDs: the kept Uptime first and the new Name after
        // it. dev2 after it is untouched.
        EXPECT_EQ(RowAt(0), (Row{"core", "10.0.0.9", "secret", "2"}));
        EXPECT_EQ(RowAt(1), (Row{"dev2", "10.0.0.6", "public", "0"}));
        ASSERT_EQ(window.Devices().size(), 2u);
        EXPECT_EQ(RecordAt(0).name, L"core");
        EXPECT_EQ(RecordAt(0).address, L"10.0.0.9");
        EXPECT_EQ(RecordAt(0).community, L"secret");
        EXPECT_EQ(RecordAt(0).oids,
                  (Oids{{L"Uptime", L"1.3.6.1.2.1.1.3.0"}, {L"Name", L"1.3.6.1.2.1.1.5.0"}}));
        EXPECT_EQ(RecordAt(1).name, L"dev2");
    });
}

// An address copied from `ip addr` comes with its prefix length; the device gets the address.
TEST_F(CTormikDlgDevicesTest, AnAddressPastedWithItsPrefixLengthIsStoredWithoutIt) {
    Run([&] {
        InDevice(CTormikDlg::IDC_ADD, [&](OIDDlg& dialog) {
            DialogSteps::Type(dialog, OIDDlg::IDC_NAME, "core");
            DialogSteps::Paste(dialog, OIDDlg::IDC_ADDRESS, "192.168.1.10/24");
            DialogSteps::Click(dialog, IDOK);
        });
        ASSERT_EQ(list->GetItemCount(), 1);
        // The pasted /24 is dropped. Community was never typed, yet public shows, so the dialog
        // starts with that value.
        EXPECT_EQ(RowAt(0), (Row{"core", "192.168.1.10", "public", "0"}));
    });
    EXPECT_EQ(RecordAt(0).address, L"192.168.1.10");
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(CTormikDlgDevicesTest, ADotTypedInsideAFullFieldLeavesTheAddressAsItWas) {
    Run([&] {
        Add("core", "192.168.1.20", "public", {});
        SelectRow(0);
        InDevice(CTormikDlg::IDC_EDIT, [&](OIDDlg& dialog) {
            dialog.GetDlgItem(OIDDlg::IDC_ADDRESS)->setFocus();
            // Home then Right puts the cursor after the first digit of 192, inside a field whose
            // three digits already fill it.
            ModalDriver::Type(Qt::Key_Home);
            ModalDriver::Type(Qt::Key_Right);
            ModalDriver::TypeText("."); // after the 1 of 192
            DialogSteps::Click(dialog, IDOK);
        });
        // The dot changes nothing, and OK raises no message box.
        EXPECT_EQ(RowAt(0), (Row{"core", "192.168.1.20", "public", "0"}));
    });
    EXPECT_EQ(RecordAt(0).address, L"192.168.1.20");
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(CTormikDlgDevicesTest, DevicesWithTheSameNameAndAddressKeepTheirOwnOids) {
    Run([&] {
        // The same name and address twice, and a third device differing only in letter case. Each
        // one keeps its own community and OID.
        Add("dev", "10.0.0.5", "one", {{"First", "1.3.6.1.2.1.1.1.0"}});
        Add("dev", "10.0.0.5", "two", {{"Second", "1.3.6.1.2.1.1.5.0"}});
        Add("Dev", "10.0.0.5", "three", {{"Third", "1.3.6.1.2.1.1.6.0"}});
        EXPECT_EQ(list->GetItemCount(), 3);
        EXPECT_EQ(window.Devices().size(), 3u);
        // Each row's Edit shows only that record's OID, whatever the order in which the rows are
        // read.
        EXPECT_EQ(OidsShownForRow(1), std::vector<QString>{"1.3.6.1.2.1.1.5.0"});
        EXPECT_EQ(OidsShownForRow(0), std::vector<QString>{"1.3.6.1.2.1.1.1.0"});
        EXPECT_EQ(OidsShownForRow(2), std::vector<QString>{"1.3.6.1.2.1.1.6.0"})
            << "names that differ only in letter case are two devices";
    });
}

// A range selected with Shift+click and narrowed again: Edit and Delete act on the row the user
// clicked last, never on another row of the range.
TEST_F(CTormikDlgDevicesTest, EditAndDeleteActOnTheRowClickedLastAfterARangeShrank) {
    for (const wchar_t* name : {L"a", L"b", L"c", L"d", L"e"}) {
        DeviceRecord device;
        device.name = name;
        device.address = L"10.0.0." + std::to_wstring(window.Devices().size() + 1);
        window.AppendDevice(device);
    }
    Run([&] {
        // Click d (row 3), Shift+click a for rows 0 to 3, then Shift+click b to shrink the range
        // to rows 1 to 3 from d. Row b is the one clicked last.
        SelectRow(3);
        DialogSteps::SelectRow(*list, 0, Qt::ShiftModifier);
        DialogSteps::SelectRow(*list, 1, Qt::ShiftModifier);
        InDevice(CTormikDlg::IDC_EDIT, [&](OIDDlg& dialog) {
            EXPECT_EQ(dialog.GetDlgItemText(OIDDlg::IDC_NAME), "b");
            ModalDriver::Type(Qt::Key_Escape);
        });
        // Delete removes only b, not c or d, which are still selected.
        DialogSteps::Click(window, CTormikDlg::IDC_DELETE);
        std::vector<QString> rows;
        std::vector<std::wstring> records;
        for (int row = 0; row < list->GetItemCount(); ++row)
            rows.push_back(list->GetItemText(row, 0));
        for (const auto& record : window.Devices())
            records.push_back(record->name);
        // Rows and records agree after the delete.
        EXPECT_EQ(rows, (std::vector<QString>{"a", "c", "d", "e"}));
        EXPECT_EQ(records, (std::vector<std::wstring>{L"a", L"c", L"d", L"e"}));
    });
}

// Tab into the device list leaves the focus on its first row, nothing selected: Home there
// selects it, for Delete as for Edit. A double-click on a row opens its Device Settings as Edit
// does, and OK there rewrites that row and its record.
TEST_F(CTormikDlgDevicesTest, AKeyOnTheFocusedRowSelectsItAndADoubleClickEditsTheRow) {
    for (const wchar_t* name : {L"a", L"b", L"c"}) {
        DeviceRecord device;
        device.name = name;
        device.address = L"10.0.0.1";
        window.AppendDevice(device);
    }
    Run([&] {
        // Focus starts on About so that Tab moves it into the list.
        window.GetDlgItem(CTormikDlg::IDC_ABOUT)->setFocus();
        ModalDriver::Type(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), list);
        // Home selects row 0, a, which Delete then removes, leaving b and c.
        ModalDriver::Type(Qt::Key_Home);
        DialogSteps::Click(window, CTormikDlg::IDC_DELETE);
        EXPECT_EQ(list->GetItemCount(), 2);
        EXPECT_EQ(RecordAt(0).name, L"b");

        // Row 1 is now c. Double-clicking it opens the dialog as Edit would.
        EXPECT_TRUE(DialogSteps::InDialogOpenedBy<OIDDlg>(
            window, [&] { DialogSteps::DoubleClickRow(*list, 1); },
            [](OIDDlg& dialog) {
                EXPECT_EQ(dialog.GetDlgItemText(OIDDlg::IDC_NAME), "c");
                DialogSteps::Type(dialog, OIDDlg::IDC_NAME, "core");
                DialogSteps::Click(dialog, IDOK);
            }));
        // The community shows empty, since the record was appended without one.
        EXPECT_EQ(RowAt(1), (Row{"core", "10.0.0.1", "", "0"}));
        EXPECT_EQ(RecordAt(1).name, L"core");
        EXPECT_EQ(RecordAt(0).name, L"b");
    });
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(CTormikDlgDevicesTest, ADeletedDeviceNeverComesBack) {
    Run([&] {
        Add("dev", "10.0.0.5", "public", {{"Uptime", "1.3.6.1.2.1.1.3.0"}});
        SelectRow(0);
        DialogSteps::Click(window, CTormikDlg::IDC_DELETE);
        EXPECT_TRUE(window.Devices().empty());
        // Added again with the same name and address, the device must start with no OIDs.
        Add("dev", "10.0.0.5", "public", {});
        EXPECT_TRUE(OidsShownForRow(0).empty());
        SelectRow(0);
        InDevice(CTormikDlg::IDC_EDIT, [&](OIDDlg& dialog) {
            DialogSteps::AddOid(dialog, "Name", "1.3.6.1.2.1.1.5.0");
            DialogSteps::Click(dialog, IDOK);
        });
        // One record holding the single new OID: nothing of the deleted one came back.
        ASSERT_EQ(window.Devices().size(), 1u);
        EXPECT_EQ(RecordAt(0).oids, (Oids{{L"Name", L"1.3.6.1.2.1.1.5.0"}}));
        EXPECT_EQ(RowAt(0), (Row{"dev", "10.0.0.5", "public", "1"}));
    });
}

} // namespace
