#include "ui/OIDEntry.h"

#include "dialogkit/FormatText.h"
#include "dialogkit/MessageBox.h"
#include "ui/DeviceQuery.h"

OIDEntry::OIDEntry() : TemplateDialog(IDD) {
    OnCommand(IDC_TEST, &OIDEntry::OnTest);
    OnCommand(IDOK, &OIDEntry::OnOKClicked);
    OnCommand(IDCANCEL, &OIDEntry::OnCancelClicked);
}

OIDEntry::~OIDEntry() = default;

void OIDEntry::DoDataExchange(bool saveAndValidate) {
    DDX_Text(saveAndValidate, IDC_OID, m_editOid);
    DDX_Text(saveAndValidate, IDC_NAME, m_editName);
}

bool OIDEntry::OnInitDialog() {
    TemplateDialog::OnInitDialog();
    if (!m_oid.isEmpty()) {
        m_editOid = m_oid;
        m_editName = m_name;
        UpdateData(false);
    }
    return true;
}

void OIDEntry::OnTest() {
    UpdateData(true);
    if (m_editOid.isEmpty()) {
        AfxMessageBox(FormatText(QStringLiteral("No OID set\r\n")));
        UpdateData(false);
        return;
    }
    if (m_address.isEmpty()) {
        AfxMessageBox(FormatText(QStringLiteral("No valid IP Address set\r\n")));
        UpdateData(false);
        return;
    }
    DeviceQuery query(m_snmpManager);
    const QString value = query.GetOIDValue(m_address, m_community, m_editOid);
    AfxMessageBox(value.isEmpty() ? query.NothingSentMessage().value_or(FormatText(
                                        QStringLiteral("No value returned from %s for OID: %s"),
                                        {m_address, m_editOid}))
                                  : FormatText(QStringLiteral("Value: %s\r\n"), {value}));
    UpdateData(false);
}

void OIDEntry::OnOKClicked() {
    UpdateData(true);
    if (m_editOid.isEmpty() || m_editName.isEmpty()) {
        AfxMessageBox(FormatText(QStringLiteral("Name and OID required")));
        return;
    }
    m_oid = m_editOid;
    m_name = m_editName;
    OnOK();
}

void OIDEntry::OnCancelClicked() {
    OnCancel();
}
