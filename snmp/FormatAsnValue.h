#pragma once

#include "snmp/AsnAny.h"

#include <string>

// The display text of one SNMP value; empty for a type without a text form and
// on every failure.
std::wstring FormatAsnValue(const AsnAny& value) noexcept;
