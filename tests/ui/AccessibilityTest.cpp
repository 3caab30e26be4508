#include "DialogSteps.h"
#include "GuiTest.h"
#include "ModalDriver.h"

#include "CAboutDlg.h"
#include "CTormikDlg.h"
#include "IPAddressCtrl.h"
#include "MessageBox.h"
#include "OIDDlg.h"
#include "OIDEntry.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QWindow>

#include <algorithm>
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
    {CTormikDlg::IDC_DEVICES, QAccessible::Tree, true},
};

const std::vector<Expected> deviceSettings{
    {IDOK, QAccessible::Button, true},
    {IDCANCEL, QAccessible::Button, true},
    {OIDDlg::IDC_NAME, QAccessible::EditableText, true},
    {OIDDlg::IDC_ADDRESS, QAccessible::Grouping, true},
    {OIDDlg::IDC_COMMUNITY, QAccessible::EditableText, true},
    {OIDDlg::IDC_OIDS, QAccessible::Tree, true},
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

// The real box, not the test seam: a reader announces it as an alert and reads its message.
TEST_F(AccessibilityTest, MessageBoxIsAnAlertWithItsTextOwnedByTheDialogThatShowsIt) {
    OIDEntry entry;
    DialogSteps::Run(entry, [&] {
        ModalDriver box([&](QWidget* modal) {
            ASSERT_NE(qobject_cast<QMessageBox*>(modal), nullptr);
            QAccessibleInterface* accessible = Accessible(modal);
            EXPECT_EQ(accessible->role(), QAccessible::AlertMessage);
            EXPECT_EQ(accessible->text(QAccessible::Name), QApplication::applicationName());
            EXPECT_EQ(accessible->text(QAccessible::Description).toStdString(), "No OID set");
            EXPECT_EQ(TransientParentOf(*modal), entry.windowHandle());
            ModalDriver::Type(Qt::Key_Return);
        });
        DialogSteps::Click(entry, OIDEntry::IDC_TEST);
        EXPECT_TRUE(box.Ran());
        DialogSteps::Click(entry, IDCANCEL);
    });
}

} // namespace
