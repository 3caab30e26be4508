#pragma once

#include "snmp/SnmpVarBind.h"

#include <vector>

// The bindings of one request or response, in order.
struct SnmpVarBindList {
    std::vector<SnmpVarBind> list;

    friend bool operator==(const SnmpVarBindList&, const SnmpVarBindList&) = default;
};
