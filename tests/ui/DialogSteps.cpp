#include "DialogSteps.h"

#include "IPAddressCtrl.h"
#include "OIDDlg.h"
#include "OIDEntry.h"

#include <QLineEdit>

namespace DialogSteps {

namespace {
constexpr int IDC_ENTRY_OID = 1003;
constexpr int IDC_ENTRY_NAME = 1004;
constexpr int IDC_DEVICE_NAME = 1003;
constexpr int IDC_DEVICE_COMMUNITY = 1004;
constexpr int IDC_DEVICE_ADDRESS = 1011;
constexpr int IDC_DEVICE_ADD = 1000;
} // namespace

void Click(const TemplateDialog& dialog, int id) {
    QTest::mouseClick(dialog.GetDlgItem(id), Qt::LeftButton);
}

void Type(const TemplateDialog& dialog, int id, const QString& text) {
    QWidget* control = dialog.GetDlgItem(id);
    control->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->clear();
    else if (auto* address = qobject_cast<IPAddressCtrl*>(control))
        address->ClearAddress();
    ModalDriver::TypeText(text);
}

void FillEntry(const OIDEntry& entry, const QString& name, const QString& oid) {
    Type(entry, IDC_ENTRY_NAME, name);
    Type(entry, IDC_ENTRY_OID, oid);
}

void FillDevice(const OIDDlg& dialog, const QString& name, const QString& address,
                const QString& community) {
    Type(dialog, IDC_DEVICE_NAME, name);
    Type(dialog, IDC_DEVICE_ADDRESS, address);
    Type(dialog, IDC_DEVICE_COMMUNITY, community);
}

void AddOid(OIDDlg& dialog, const QString& name, const QString& oid) {
    EXPECT_TRUE(InDialog<OIDEntry>(dialog, IDC_DEVICE_ADD, [&](OIDEntry& entry) {
        FillEntry(entry, name, oid);
        ModalDriver::Type(Qt::Key_Return);
    }));
}

} // namespace DialogSteps
