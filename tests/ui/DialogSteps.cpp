/*
 * Test steps that drive the program's dialogs as a user would: Run shows a dialog modally and runs
 * the action once the driver sees it come up, and the other steps click, select, type and paste
 * into controls found by id. Type and both Paste steps first focus the control and empty it, so
 * the new text replaces what was there. FillEntry, FillDevice and AddOid chain these steps to fill
 * whole dialogs.
 */
#include "tests/ui/DialogSteps.h"

#include "dialogkit/IPAddressCtrl.h"
#include "dialogkit/ListCtrl.h"
#include "ui/OIDDlg.h"
#include "ui/OIDEntry.h"

#include <QClipboard>
#include <QLineEdit>

namespace DialogSteps {

namespace {

void FocusAndClear(const TemplateDialog& dialog, int id) {
    QWidget* control = dialog.GetDlgItem(id);
    control->setFocus();
    // Line edits and address controls are emptied; any other control only takes the focus.
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->clear();
    else if (auto* address = qobject_cast<IPAddressCtrl*>(control))
        address->ClearAddress();
}

} // namespace

int Run(TemplateDialog& dialog, const std::function<void()>& action) {
    ModalDriver driver([&](QWidget* modal) {
        EXPECT_EQ(modal, &dialog);
        action();
    });
    // DoModal blocks while the dialog is open, so the action must close it for Run to return.
    const int result = dialog.DoModal();
    EXPECT_TRUE(driver.Ran());
    return result;
}

void Click(const TemplateDialog& dialog, int id) {
    QTest::mouseClick(dialog.GetDlgItem(id), Qt::LeftButton);
}

void SelectRow(ListCtrl& list, int row, Qt::KeyboardModifiers modifiers) {
    const QRect rect = list.visualRect(list.model()->index(row, 0));
    // Clicks the centre of the row's first cell, with the given modifiers, so Ctrl can add to the
    // selection.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, rect.center());
}

void DoubleClickRow(ListCtrl& list, int row) {
    const QRect rect = list.visualRect(list.model()->index(row, 0));
    QWidget* window = list.window();
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                       list.viewport()->mapTo(window, rect.center()));
}

void Type(const TemplateDialog& dialog, int id, const QString& text) {
    FocusAndClear(dialog, id);
    ModalDriver::TypeText(text);
}

void Paste(const TemplateDialog& dialog, int id, const QString& text) {
    FocusAndClear(dialog, id);
    QApplication::clipboard()->setText(text);
    ModalDriver::Type(Qt::Key_V, Qt::ControlModifier);
}

void Paste(const PasteWay& way, const TemplateDialog& dialog, int id, const QString& text) {
    FocusAndClear(dialog, id);
    // The text goes to the clipboard mode the way names, and that way's own paste action then
    // inserts it.
    QApplication::clipboard()->setText(text, way.source);
    way.paste();
}

void FillEntry(const OIDEntry& entry, const QString& name, const QString& oid) {
    Type(entry, OIDEntry::IDC_NAME, name);
    Type(entry, OIDEntry::IDC_OID, oid);
}

void FillDevice(const OIDDlg& dialog, const QString& name, const QString& address,
                const QString& community) {
    Type(dialog, OIDDlg::IDC_NAME, name);
    Type(dialog, OIDDlg::IDC_ADDRESS, address);
    Type(dialog, OIDDlg::IDC_COMMUNITY, community);
}

void AddOid(OIDDlg& dialog, const QString& name, const QString& oid) {
    EXPECT_TRUE(InDialog<OIDEntry>(dialog, OIDDlg::IDC_ADD, [&](OIDEntry& entry) {
        FillEntry(entry, name, oid);
        ModalDriver::Type(Qt::Key_Return);
    }));
}

} // namespace DialogSteps
