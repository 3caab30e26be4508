#include "ui/OIDDlg.h"

#include "device/FormatIPAddress.h"
#include "dialogkit/FormatText.h"
#include "dialogkit/IPAddressCtrl.h"
#include "dialogkit/ListCtrl.h"
#include "dialogkit/MessageBox.h"
#include "dialogkit/SingleLineEdit.h"
#include "snmp/SNMPBase.h"
#include "ui/DeviceQuery.h"
#include "ui/OIDEntry.h"

#include <utility>
#include <vector>

namespace {

const QString NotValidAddress = QStringLiteral("Not a valid IP Address\r\n");
} // namespace

OIDDlg::OIDDlg() : TemplateDialog(IDD) {
    OnCommand(IDC_ADD, &OIDDlg::OnAdd);
    OnCommand(IDC_EDIT, &OIDDlg::OnEdit);
    OnCommand(IDC_DELETE, &OIDDlg::OnDelete);
    OnCommand(IDC_TEST, &OIDDlg::OnTest);
    OnCommand(IDOK, &OIDDlg::OnOKClicked);
    // A longer community could never be sent: the edit takes no more than a session carries.
    if (auto* community = qobject_cast<SingleLineEdit*>(GetDlgItem(IDC_COMMUNITY)))
        community->SetMaxUtf8Bytes(int(SNMPBase::MaxCommunityBytes));
}

OIDDlg::~OIDDlg() = default;

void OIDDlg::DoDataExchange(bool saveAndValidate) {
    DDX_Control(IDC_OIDS, m_oidList);
    DDX_Control(IDC_ADDRESS, m_ipAddress);
    DDX_Text(saveAndValidate, IDC_NAME, m_deviceName);
    DDX_Text(saveAndValidate, IDC_COMMUNITY, m_community);
}

bool OIDDlg::OnInitDialog() {
    TemplateDialog::OnInitDialog();
    m_oidList->InsertColumn(0, QStringLiteral("Name"), 100);
    m_oidList->InsertColumn(1, QStringLiteral("OID"), 325);
    connect(m_oidList, &ListCtrl::RowDoubleClicked, this, &OIDDlg::EditOid, Qt::UniqueConnection);
    m_community = QStringLiteral("public");
    // A record without a name is a new device: its other fields are not shown.
    if (!m_device.IsNew()) {
        m_deviceName = QString::fromStdWString(m_device.name);
        m_community = QString::fromStdWString(m_device.community);
        m_ipAddress->SetWindowText(QString::fromStdWString(m_device.address));
        // One row per OID in list order, inserted as one change, which the view takes in once
        // rather than row by row.
        std::vector<QStringList> rows;
        rows.reserve(m_device.oids.size());
        for (const OIDItem& item : m_device.oids)
            rows.push_back({QString::fromStdWString(item.name), QString::fromStdWString(item.oid)});
        m_oidList->InsertItems(0, std::move(rows));
    }
    UpdateData(false);
    return true;
}

std::optional<QString> OIDDlg::ReadAddress() const {
    unsigned char fields[4] = {0, 0, 0, 0};
    if (m_ipAddress->GetAddress(fields[0], fields[1], fields[2], fields[3]) != 4)
        return std::nullopt;
    return QString::fromStdWString(FormatIPAddress(fields[0], fields[1], fields[2], fields[3]));
}

// An incomplete address is no error here: the OID dialog's own Test reports it.
void OIDDlg::PrepareEntry(OIDEntry& entry) const {
    entry.m_address = ReadAddress().value_or(QString());
    entry.m_community = m_community;
    entry.m_snmpManager = m_snmpManager;
}

void OIDDlg::OnAdd() {
    UpdateData(true);
    OIDEntry entry;
    PrepareEntry(entry);
    if (entry.DoModal() != IDOK)
        return;
    const int row = m_oidList->InsertItem(m_oidList->GetItemCount(), entry.m_name);
    m_oidList->SetItemText(row, 1, entry.m_oid);
}

void OIDDlg::OnEdit() {
    EditOid(m_oidList->GetSelectionMark());
}

// The marked row's, or the row double-clicked.
void OIDDlg::EditOid(int row) {
    UpdateData(true);
    if (row == -1)
        return;
    OIDEntry entry;
    entry.m_name = m_oidList->GetItemText(row, 0);
    entry.m_oid = m_oidList->GetItemText(row, 1);
    PrepareEntry(entry);
    if (entry.DoModal() != IDOK)
        return;
    m_oidList->SetItemText(row, 0, entry.m_name);
    m_oidList->SetItemText(row, 1, entry.m_oid);
}

void OIDDlg::OnDelete() {
    UpdateData(true);
    if (const int row = m_oidList->GetSelectionMark(); row != -1)
        m_oidList->DeleteItem(row);
}

void OIDDlg::OnTest() {
    UpdateData(true);
    const std::optional<QString> address = ReadAddress();
    if (!address) {
        AfxMessageBox(FormatText(NotValidAddress));
        return;
    }
    const DeviceQuery query(m_snmpManager);
    const QString value = query.GetSysDescr(*address, m_community);
    AfxMessageBox(value.isEmpty() ? query.MissingLibraryMessage().value_or(FormatText(
                                        QStringLiteral("No response from %s"), {*address}))
                                  : FormatText(QStringLiteral("System: %s\r\n"), {value}));
}

void OIDDlg::OnOKClicked() {
    UpdateData(true);
    if (m_deviceName.isEmpty()) {
        AfxMessageBox(FormatText(QStringLiteral("Must specify a device name\r\n")));
        return;
    }
    const std::optional<QString> address = ReadAddress();
    if (!address) {
        AfxMessageBox(FormatText(NotValidAddress));
        return;
    }
    m_device.address = address->toStdWString();
    m_device.name = m_deviceName.toStdWString();
    m_device.community = m_community.toStdWString();
    m_device.oids.clear();
    for (int row = 0; row < m_oidList->GetItemCount(); ++row) {
        m_device.oids.push_back({m_oidList->GetItemText(row, 0).toStdWString(),
                                 m_oidList->GetItemText(row, 1).toStdWString()});
    }
    OnOK();
}
