#pragma once

#include "device/OIDItem.h"

#include <list>
#include <string>

// What the user knows about one device. Records are plain values: copies are deep and share
// nothing, and a record whose name is empty stands for a device not yet entered.
struct DeviceRecord {
    std::wstring name;
    std::wstring address;
    std::wstring community;
    std::wstring logFile;
    std::list<OIDItem> oids;

    bool IsNew() const { return name.empty(); }
};
