#include "DeviceQuery.h"

#include "FormatText.h"
#include "SNMPInfo.h"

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

DeviceQuery::DeviceQuery(SnmpManagerApi* manager) : m_manager(manager) {}

QString DeviceQuery::GetSysDescr(const QString& address, const QString& community) const {
    return Run(m_manager, [&](SNMPInfo& info, std::wstring& value) {
        info.GetSysDescr(address.toStdWString(), community.toStdWString(), value);
    });
}

QString DeviceQuery::GetOIDValue(const QString& address, const QString& community,
                                 const QString& oid) const {
    return Run(m_manager, [&](SNMPInfo& info, std::wstring& value) {
        info.GetOIDValue(address.toStdWString(), community.toStdWString(), oid.toStdWString(),
                         value);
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
