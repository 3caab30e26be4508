#pragma once

// Internal to NetSnmpManagerApi.cpp and the tools that feed it stack responses;
// everything else sees only our own value types.

#include "snmp/SnmpVarBind.h"

struct variable_list;

// One binding of a Net-SNMP response in our own types. A value whose content
// does not fit its type keeps the tag and no content.
SnmpVarBind ConvertNetSnmpVariable(const variable_list& variable);
