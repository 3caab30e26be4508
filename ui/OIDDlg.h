#pragma once

#include "device/DeviceRecord.h"
#include "dialogkit/TemplateDialog.h"

#include <QString>

#include <optional>

class IPAddressCtrl;
class OIDEntry;
class ListCtrl;
class SnmpManagerApi;

// The "Device Settings" dialog: one device's name, address, community and named OIDs, tested
// with a read of its system description. The caller fills m_device, runs DoModal and, after
// IDOK, reads m_device back; its OIDs then follow the rows' order.
class OIDDlg : public TemplateDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 129;
    enum : int {
        IDC_ADD = 1000,
        IDC_EDIT = 1001,
        IDC_DELETE = 1002,
        IDC_NAME = 1003,
        IDC_COMMUNITY = 1004,
        IDC_TEST = 1005,
        IDC_ADDRESS = 1011,
        IDC_OIDS = 1013,
    };

    OIDDlg();
    ~OIDDlg() override;

    DeviceRecord m_device;
    // Where Test, here and in the OID dialog, sends its request; null is the real SNMP stack.
    SnmpManagerApi* m_snmpManager = nullptr;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(bool saveAndValidate) override;

private:
    void OnAdd();
    void OnEdit();
    void EditOid(int row);
    void OnDelete();
    void OnTest();
    void OnOKClicked();

    // The dotted address when all four fields are filled.
    std::optional<QString> ReadAddress() const;
    void PrepareEntry(OIDEntry& entry) const;

    ListCtrl* m_oidList = nullptr;
    IPAddressCtrl* m_ipAddress = nullptr;
    QString m_deviceName;
    QString m_community;
};
