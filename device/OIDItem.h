#pragma once

#include <string>

// One named OID of a device: a display name and the dotted-decimal text as typed.
struct OIDItem {
    std::wstring name;
    std::wstring oid;

    friend bool operator==(const OIDItem&, const OIDItem&) = default;
};
