#pragma once

#include <QString>

#include <optional>

class SnmpManagerApi;
enum class OidRefusal;

// The dialogs' way to read from a device: one SNMPInfo request per call, with the wait cursor
// shown while it blocks. Empty text means that no value was obtained.
class DeviceQuery {
public:
    // A null manager means the real SNMP stack.
    explicit DeviceQuery(SnmpManagerApi* manager);

    QString GetSysDescr(const QString& address, const QString& community) const;
    QString GetOIDValue(const QString& address, const QString& community, const QString& oid);
    // For a request that gave no value: the message that names the SNMP library when it is
    // because that library cannot be loaded; none when the device itself gave nothing.
    std::optional<QString> MissingLibraryMessage() const;
    // For the last GetOIDValue, when it gave no value: the message that says why nothing was
    // sent (the SNMP library cannot be loaded, the text is not an OID, no MIB module defines its
    // names); none when a request went out.
    std::optional<QString> NothingSentMessage() const;

private:
    SnmpManagerApi* m_manager;
    QString m_oid;
    OidRefusal m_refusal;
};
