#pragma once

#include "snmp/AsnAny.h"
#include "snmp/AsnObjectIdentifier.h"

// One variable binding: an OID name and its value.
struct SnmpVarBind {
    AsnObjectIdentifier name;
    AsnAny value;

    friend bool operator==(const SnmpVarBind&, const SnmpVarBind&) = default;
};
