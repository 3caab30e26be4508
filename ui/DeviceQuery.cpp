#include "DeviceQuery.h"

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

QString Run(SnmpManagerApi* manager,
            const std::function<void(SNMPInfo&, std::wstring& value)>& request) {
    const WaitCursor wait;
    SNMPInfo info = manager ? SNMPInfo(*manager) : SNMPInfo();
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
