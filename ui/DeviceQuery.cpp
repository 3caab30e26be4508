#include "ui/DeviceQuery.h"

#include "dialogkit/FormatText.h"
#include "snmp/SNMPInfo.h"

#include <QApplication>

#include <functional>
#include <string>

namespace {

// Shows the wait cursor for as long as it lives, whichever way the request ends.
class WaitCursor {
public:
    WaitCursor() {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The request blocks the event loop; let the window system see the cursor first.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

SNMPInfo Info(SnmpManagerApi* manager) {
    return manager ? SNMPInfo(*manager) : SNMPInfo();
}

QString Run(SnmpManagerApi* manager,
            const std::function<void(SNMPInfo&, std::wstring& value)>& request) {
    const WaitCursor wait;
    SNMPInfo info = Info(manager);
    std::wstring value;
    request(info, value);
    return QString::fromStdWString(value);
}

} // namespace

DeviceQuery::DeviceQuery(SnmpManagerApi* manager)
    : m_manager(manager), m_refusal(OidRefusal::None) {}

QString DeviceQuery::GetSysDescr(const QString& address, const QString& community) const {
    return Run(m_manager, [&](SNMPInfo& info, std::wstring& value) {
        info.GetSysDescr(address.toStdWString(), community.toStdWString(), value);
    });
}

QString DeviceQuery::GetOIDValue(const QString& address, const QString& community,
                                 const QString& oid) {
    m_oid = oid;
    return Run(m_manager, [&](SNMPInfo& info, std::wstring& value) {
        info.GetOIDValue(address.toStdWString(), community.toStdWString(), oid.toStdWString(),
                         value);
        m_refusal = info.Refusal();
    });
}

std::optional<QString> DeviceQuery::MissingLibraryMessage() const {
    const std::string library = Info(m_manager).MissingLibrary();
    if (library.empty()) {
        return std::nullopt;
    }
    return FormatText(QStringLiteral("Cannot load the SNMP library %s: no request was sent"),
                      {QString::fromStdString(library)});
}

std::optional<QString> DeviceQuery::NothingSentMessage() const {
    if (auto missing = MissingLibraryMessage()) {
        return missing;
    }
    switch (m_refusal) {
    case OidRefusal::NotAnOid:
        return FormatText(
            // An example to a line: a narrow box would break one at its hyphen.
            QStringLiteral("Not an OID: \"%s\"\r\nAn OID is numbers or names joined by "
                           "dots, for example:\r\n1.3.6.1.2.1.1.5.0\r\n"
                           "SNMPv2-MIB::sysName.0\r\n"),
            {m_oid});
    case OidRefusal::UnknownName: {
        // A folder to a line, so that no path is broken where a line ends.
        QString folders;
        for (const std::string& folder : Info(m_manager).MibFolders()) {
            folders += QString::fromStdString(folder) + QStringLiteral("\r\n");
        }
        return FormatText(QStringLiteral("No MIB module on this machine defines %s\r\nFolders "
                                         "read:\r\n%sThe package snmp-mibs-downloader brings "
                                         "Debian's standard modules.\r\nNames are read again "
                                         "once a module is added.\r\n"),
                          {m_oid, folders});
    }
    case OidRefusal::None:
        break;
    }
    return std::nullopt;
}
