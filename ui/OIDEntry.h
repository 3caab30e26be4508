#pragma once

#include "dialogkit/TemplateDialog.h"

#include <QString>

class SnmpManagerApi;

// The "OID" dialog: one named OID of a device, entered or changed, and read from the device
// with Test. The caller sets the members, runs DoModal and, after IDOK, reads m_name and m_oid.
class OIDEntry : public TemplateDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 130;
    enum : int {
        IDC_TEST = 1000,
        IDC_OID = 1003,
        IDC_NAME = 1004,
    };

    OIDEntry();
    ~OIDEntry() override;

    QString m_address;
    QString m_community;
    QString m_oid;
    QString m_name;
    // Where Test sends its request; null is the real SNMP stack.
    SnmpManagerApi* m_snmpManager = nullptr;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(bool saveAndValidate) override;

private:
    void OnTest();
    void OnOKClicked();
    void OnCancelClicked();

    QString m_editOid;
    QString m_editName;
};
