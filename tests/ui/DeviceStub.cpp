/*
 * Answer sets up the reply a successful request gives back, while Request notes the cursor shown
 * while the call blocks, runs the optional hook and then defers to the recording fake.
 */
#include "tests/ui/DeviceStub.h"

#include <QCursor>
#include <QGuiApplication>

void DeviceStub::Answer(const std::string& text) {
    requestSucceeds = true;
    // One binding under ConvertedOid, with the text as an octet string.
    response = SnmpVarBindList{{SnmpVarBind{
        ConvertedOid, AsnAny{AsnTag::OctetString, AsnOctetString(text.begin(), text.end())}}}};
}

bool DeviceStub::Request(Session session, std::uint8_t requestType, SnmpVarBindList& bindings,
                         std::int32_t& errorStatus, std::int32_t& errorIndex) {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    cursorsDuringRequests.push_back(cursor ? cursor->shape() : Qt::ArrowCursor);
    if (whileBlocked)
        whileBlocked();
    return RecordingSnmpManagerApi::Request(session, requestType, bindings, errorStatus,
                                            errorIndex);
}
