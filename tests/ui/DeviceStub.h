#pragma once

#include "tests/support/RecordingSnmpManagerApi.h"

#include <Qt>

#include <functional>
#include <string>
#include <vector>

// A device behind the recording fake of the SNMP stack: it answers every GET with one text
// value, or not at all, and notes the cursor the program showed while the request blocked.
class DeviceStub : public RecordingSnmpManagerApi {
public:
    void Answer(const std::string& text);
    void Silent() { requestSucceeds = false; }

    bool Request(Session session, std::uint8_t requestType, SnmpVarBindList& bindings,
                 std::int32_t& errorStatus, std::int32_t& errorIndex) override;

    // One entry per request; Qt::ArrowCursor stands for no override cursor.
    std::vector<Qt::CursorShape> cursorsDuringRequests;
    // Runs as each request starts, while the program waits for it.
    std::function<void()> whileBlocked;
};
