#pragma once

#include "tests/dialogkit/ModalDriver.h"
#include "tests/dialogkit/PasteWays.h"

#include "dialogkit/TemplateDialog.h"

#include <QApplication>
#include <QString>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

class ListCtrl;
class OIDDlg;
class OIDEntry;

// What a person does in the program's dialogs, step by step, for tests that drive them.
namespace DialogSteps {

// Runs the dialog and acts on it from inside its modal loop; the action must end it. Returns
// what DoModal returned.
int Run(TemplateDialog& dialog, const std::function<void()>& action);
// Clicks a control of the dialog.
void Click(const TemplateDialog& dialog, int id);
// Clicks a row of a list view; with Qt::ControlModifier the row joins the selection.
void SelectRow(ListCtrl& list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Puts the focus into an edit or the address field, clears it and types text there.
void Type(const TemplateDialog& dialog, int id, const QString& text);
// Puts the focus into an edit or the address field, clears it and pastes text there with Ctrl+V.
void Paste(const TemplateDialog& dialog, int id, const QString& text);
// The same by another way of pasting.
void Paste(const PasteWay& way, const TemplateDialog& dialog, int id, const QString& text);
// Types a name and an OID into the OID dialog.
void FillEntry(const OIDEntry& entry, const QString& name, const QString& oid);
// Types name, address and community into the Device Settings dialog.
void FillDevice(const OIDDlg& dialog, const QString& name, const QString& address,
                const QString& community);
// Double-clicks a row of a list view with the left button, through its window as the platform
// delivers the clicks.
void DoubleClickRow(ListCtrl& list, int row);
// Runs open, which opens a dialog of class Dialog over owner, and acts on that dialog from inside
// its loop; the action must end it. False when no such dialog opened.
template <class Dialog>
bool InDialogOpenedBy(TemplateDialog& owner, const std::function<void()>& open,
                      const std::function<void(Dialog&)>& action) {
    ModalDriver driver([&](QWidget* modal) {
        auto* dialog = qobject_cast<Dialog*>(modal);
        ASSERT_NE(dialog, nullptr) << "another dialog opened";
        action(*dialog);
    });
    open();
    EXPECT_EQ(QApplication::activeModalWidget(), &owner);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&owner)) << "the owner is active again";
    return driver.Ran();
}
// Presses a button of owner that opens a dialog of class Dialog and acts on that dialog as
// InDialogOpenedBy does.
template <class Dialog>
bool InDialog(TemplateDialog& owner, int button, const std::function<void(Dialog&)>& action) {
    return InDialogOpenedBy<Dialog>(
        owner, [&] { Click(owner, button); }, action);
}

// Adds a named OID through the Device Settings dialog's Add and the OID dialog's OK.
void AddOid(OIDDlg& dialog, const QString& name, const QString& oid);

} // namespace DialogSteps
