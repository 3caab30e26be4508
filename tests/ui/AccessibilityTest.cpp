#include "tests/dialogkit/GuiTest.h"
#include "tests/dialogkit/ModalDriver.h"
#include "tests/ui/DialogSteps.h"

#include "dialogkit/IPAddressCtrl.h"
#include "dialogkit/ListCtrl.h"
#include "dialogkit/MessageBox.h"
#include "ui/CAboutDlg.h"
#include "ui/CTormikDlg.h"
#include "ui/OIDDlg.h"
#include "ui/OIDEntry.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

// What a screen reader hears of each window, read through Qt's accessibility interfaces: the role,
// the name and the state of every control a user reaches or reads. The words themselves are the
// templates' (see ProgramTemplatesTest); here each control must be called by them.
namespace {

struct Expected {
    int id;
    QAccessible::Role role;
    bool enabled;
};

QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// What a reader must call a control of a template: the text of the static that labels it, else
// the name the template gives it, else the control's own text.
QString NameInTemplate(const DialogTemplate& dialogTemplate, int id) {
    const std::vector<ControlTemplate>& controls = dialogTemplate.controls;
    const auto label = std::find_if(controls.begin(), controls.end(),
                                    [&](const ControlTemplate& c) { return c.buddy == id; });
    if (label != controls.end())
        return label->text;
    const auto control = std::find_if(controls.begin(), controls.end(),
                                      [&](const ControlTemplate& c) { return c.id == id; });
    if (control == controls.end())
        return {};
    return control->accessibleName.isEmpty() ? control->text : control->accessibleName;
}

void ExpectControls(const TemplateDialog& dialog, const std::vector<Expected>& table) {
    for (const Expected& control : table) {
        SCOPED_TRACE(dialog.windowTitle().toStdString() + ", control " +
                     std::to_string(control.id));
        QAccessibleInterface* accessible = Accessible(dialog.GetDlgItem(control.id));
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), control.role);
        const QString name = NameInTemplate(dialog.Template(), control.id);
        EXPECT_FALSE(name.isEmpty()) << "every control a user reaches has a name";
        EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), name.toStdString());
        const QAccessible::State state = accessible->state();
        EXPECT_EQ(bool(state.disabled), !control.enabled);
        // A control that cannot be used is no tab stop either.
        EXPECT_EQ(bool(state.focusable), control.enabled);
    }
}

// The window a dialog's own window belongs to, as the window system is told.
QWindow* TransientParentOf(const QWidget& dialog) {
    return dialog.windowHandle() ? dialog.windowHandle()->transientParent() : nullptr;
}

const std::vector<Expected> mainWindow{
    {IDCANCEL, QAccessible::Button, true},
    {1000, QAccessible::Button, false},
    {1001, QAccessible::Button, false},
    {1003, QAccessible::EditableText, false},
    {CTormikDlg::IDC_ADD, QAccessible::Button, true},
    {CTormikDlg::IDC_EDIT, QAccessible::Button, true},
    {CTormikDlg::IDC_DELETE, QAccessible::Button, true},
    {CTormikDlg::IDC_ABOUT, QAccessible::Button, true},
    {1010, QAccessible::Button, false},
    {CTormikDlg::IDC_DEVICES, QAccessible::Table, true},
};

const std::vector<Expected> deviceSettings{
    {IDOK, QAccessible::Button, true},
    {IDCANCEL, QAccessible::Button, true},
    {OIDDlg::IDC_NAME, QAccessible::EditableText, true},
    {OIDDlg::IDC_ADDRESS, QAccessible::Grouping, true},
    {OIDDlg::IDC_COMMUNITY, QAccessible::EditableText, true},
    {OIDDlg::IDC_OIDS, QAccessible::Table, true},
    {OIDDlg::IDC_ADD, QAccessible::Button, true},
    {OIDDlg::IDC_EDIT, QAccessible::Button, true},
    {OIDDlg::IDC_DELETE, QAccessible::Button, true},
    {OIDDlg::IDC_TEST, QAccessible::Button, true},
    {1006, QAccessible::Button, false},
    {1007, QAccessible::EditableText, false},
};

const std::vector<Expected> oidEntry{
    {IDOK, QAccessible::Button, true},
    {IDCANCEL, QAccessible::Button, true},
    {OIDEntry::IDC_TEST, QAccessible::Button, true},
    {OIDEntry::IDC_OID, QAccessible::EditableText, true},
    {OIDEntry::IDC_NAME, QAccessible::EditableText, true},
};

class AccessibilityTest : public GuiTest {};

TEST_F(AccessibilityTest, EveryWindowNamesItsControlsAndBelongsToItsOwner) {
    CTormikDlg window;
    DialogSteps::Run(window, [&] {
        ExpectControls(window, mainWindow);

        EXPECT_TRUE(DialogSteps::InDialog<OIDDlg>(window, CTormikDlg::IDC_ADD, [&](OIDDlg& device) {
            ExpectControls(device, deviceSettings);
            EXPECT_EQ(TransientParentOf(device), window.windowHandle());

            EXPECT_TRUE(
                DialogSteps::InDialog<OIDEntry>(device, OIDDlg::IDC_ADD, [&](OIDEntry& entry) {
                    ExpectControls(entry, oidEntry);
                    EXPECT_EQ(TransientParentOf(entry), device.windowHandle());
                    DialogSteps::Click(entry, IDCANCEL);
                }));
            DialogSteps::Click(device, IDCANCEL);
        }));

        EXPECT_TRUE(
            DialogSteps::InDialog<CAboutDlg>(window, CTormikDlg::IDC_ABOUT, [&](CAboutDlg& about) {
                EXPECT_EQ(TransientParentOf(about), window.windowHandle());
                // Both lines are read as they stand, the version line with the version block's
                // values.
                for (int line : {CAboutDlg::IDC_VERSION, CAboutDlg::IDC_COPYRIGHT}) {
                    QAccessibleInterface* accessible = Accessible(about.GetDlgItem(line));
                    EXPECT_EQ(accessible->role(), QAccessible::StaticText);
                    EXPECT_EQ(accessible->text(QAccessible::Name), about.GetDlgItemText(line));
                    EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty());
                }
                DialogSteps::Click(about, IDOK);
            }));
        window.close();
    });
}

TEST_F(AccessibilityTest, EachAddressFieldSaysWhichOfTheFourItIs) {
    OIDDlg device;
    DialogSteps::Run(device, [&] {
        const QList<QLineEdit*> fields =
            device.GetDlgItem(OIDDlg::IDC_ADDRESS)->findChildren<QLineEdit*>();
        ASSERT_EQ(fields.size(), 4);
        const QString label = NameInTemplate(device.Template(), OIDDlg::IDC_ADDRESS);
        for (int i = 0; i < 4; ++i) {
            QAccessibleInterface* accessible = Accessible(fields[i]);
            EXPECT_EQ(accessible->role(), QAccessible::EditableText);
            EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(),
                      QStringLiteral("%1, field %2 of 4").arg(label).arg(i + 1).toStdString());
        }
        DialogSteps::Click(device, IDCANCEL);
    });
}

// The real boxes, not the test seam: a reader announces each as an alert, reads its message and
// names its buttons; the box belongs to the window that shows it.
TEST_F(AccessibilityTest, MessageBoxIsAnAlertWithItsTextOwnedByTheDialogThatShowsIt) {
    OIDEntry entry;
    CTormikDlg window;
    window.AppendDevice(DeviceRecord{L"core", L"10.0.0.1", L"public", {}, {}});
    const struct {
        const char* what;
        TemplateDialog& owner;
        std::function<void()> show;
        std::string text;
        std::multiset<std::string> buttons;
        // What ends the box, and then its owner.
        std::function<void()> end;
    } boxes[] = {
        {"a message",
         entry,
         [&] { DialogSteps::Click(entry, OIDEntry::IDC_TEST); },
         "No OID set",
         {"OK"},
         [&] { DialogSteps::Click(entry, IDCANCEL); }},
        {"the question on closing",
         window,
         [] { ModalDriver::Type(Qt::Key_Escape); },
         "Close Tormik? The 1 device in the list will be lost.",
         {"Yes", "No"},
         [&] {
             // Return answered No; this time the seam says Yes.
             const MessageBoxHook yes;
             window.close();
         }},
    };
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.what);
        DialogSteps::Run(box.owner, [&] {
            ModalDriver shown([&](QWidget* modal) {
                ASSERT_NE(qobject_cast<QMessageBox*>(modal), nullptr);
                QAccessibleInterface* accessible = Accessible(modal);
                EXPECT_EQ(accessible->role(), QAccessible::AlertMessage);
                EXPECT_EQ(accessible->text(QAccessible::Name), QApplication::applicationName());
                // The text once, on the box's label: a description too would be spoken as well.
                std::vector<std::string> labels;
                std::multiset<std::string> buttons;
                const std::function<void(QAccessibleInterface*)> read =
                    [&](QAccessibleInterface* node) {
                        for (int i = 0; i < node->childCount(); ++i) {
                            QAccessibleInterface* child = node->child(i);
                            const std::string name = child->text(QAccessible::Name).toStdString();
                            if (child->role() == QAccessible::StaticText && !name.empty())
                                labels.push_back(name);
                            if (child->role() == QAccessible::PushButton)
                                buttons.insert(name);
                            read(child);
                        }
                    };
                read(accessible);
                EXPECT_EQ(labels, std::vector<std::string>{box.text});
                EXPECT_EQ(buttons, box.buttons);
                EXPECT_EQ(accessible->text(QAccessible::Description).toStdString(), "");
                EXPECT_EQ(TransientParentOf(*modal), box.owner.windowHandle());
                ModalDriver::Type(Qt::Key_Return);
            });
            box.show();
            EXPECT_TRUE(shown.Ran());
            box.end();
        });
    }
}

using Rows = std::vector<std::vector<std::string>>;

DeviceRecord Device(const std::wstring& name, const std::wstring& address, int oidCount) {
    DeviceRecord device;
    device.name = name;
    device.address = address;
    device.community = L"public";
    for (int i = 0; i < oidCount; ++i)
        device.oids.push_back(
            {L"oid-" + std::to_wstring(i), L"1.3.6.1.2.1.1." + std::to_wstring(i + 1)});
    return device;
}

// A list as a reader hears it: a table of its rows under its headings, each cell its text.
void ExpectTable(const TemplateDialog& dialog, int id, const std::vector<std::string>& headings,
                 const Rows& rows) {
    SCOPED_TRACE(dialog.windowTitle().toStdString() + ", list " + std::to_string(id));
    auto& list = *qobject_cast<ListCtrl*>(dialog.GetDlgItem(id));
    QAccessibleInterface* accessible = Accessible(&list);
    ASSERT_EQ(accessible->role(), QAccessible::Table);
    QAccessibleTableInterface* table = accessible->tableInterface();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), int(rows.size()));
    ASSERT_EQ(table->columnCount(), int(headings.size()));
    for (int column = 0; column < table->columnCount(); ++column)
        EXPECT_EQ(table->columnDescription(column).toStdString(), headings[std::size_t(column)]);
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            SCOPED_TRACE("row " + std::to_string(row) + ", column " + std::to_string(column));
            QAccessibleInterface* cell = table->cellAt(row, column);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->role(), QAccessible::Cell);
            EXPECT_EQ(cell->text(QAccessible::Name).toStdString(),
                      rows[std::size_t(row)][std::size_t(column)]);
            EXPECT_EQ(cell->tableCellInterface()->rowIndex(), row);
            EXPECT_EQ(cell->tableCellInterface()->columnIndex(), column);
        }
    }
    // The row the user selects is the one the reader says is selected.
    DialogSteps::SelectRow(list, int(rows.size()) - 1);
    EXPECT_EQ(table->selectedRows(), QList<int>{int(rows.size()) - 1});
}

TEST_F(AccessibilityTest, ListsAreHeardAsTablesOfTheirRows) {
    // Answers Yes when the window closes with its devices.
    MessageBoxHook closing;
    CTormikDlg window;
    DialogSteps::Run(window, [&] {
        int host = 0;
        for (const wchar_t* name : {L"core", L"edge", L"lab"})
            window.AppendDevice(Device(name, L"10.0.0." + std::to_wstring(++host), 1));
        ExpectTable(window, CTormikDlg::IDC_DEVICES, {"Name", "IP", "Community", "OIDs"},
                    {{"core", "10.0.0.1", "public", "1"},
                     {"edge", "10.0.0.2", "public", "1"},
                     {"lab", "10.0.0.3", "public", "1"}});
        window.close();
    });

    OIDDlg device;
    device.m_device = Device(L"core", L"10.0.0.1", 2);
    DialogSteps::Run(device, [&] {
        ExpectTable(device, OIDDlg::IDC_OIDS, {"Name", "OID"},
                    {{"oid-0", "1.3.6.1.2.1.1.1"}, {"oid-1", "1.3.6.1.2.1.1.2"}});
        DialogSteps::Click(device, IDCANCEL);
    });
}

} // namespace
