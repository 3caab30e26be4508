#pragma once

#include <string>

// A count as decimal text: the "OIDs" column of the device list.
std::wstring FormatCount(int count);
