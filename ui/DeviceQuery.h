#pragma once

#include <QString>

#include <optional>

class SnmpManagerApi;

// The dialogs' way to read from a device: one SNMPInfo request per call, with the wait cursor
// shown while it blocks. Empty text means that no value was obtained.
class DeviceQuery {
public:
    // A null manager means the real SNMP stack.
    explicit DeviceQuery(SnmpManagerApi* manager);

    QString GetSysDescr(const QString& address, const QString& community) const;
    QString GetOIDValue(const QString& address, const QString& community, const QString& oid) const;
    // For a request that gave no value: the message that names the SNMP library when it is
    // because that library cannot be loaded; none when the device itself gave nothing.
    std::optional<QString> MissingLibraryMessage() const;

private:
    SnmpManagerApi* m_manager;
};
