#pragma once

#include <string>

// One named OID of a device: a display name and the OID's text as typed, in numbers or by name.
struct OIDItem {
    std::wstring name;
    std::wstring oid;

    friend bool operator==(const OIDItem&, const OIDItem&) = default;
};
