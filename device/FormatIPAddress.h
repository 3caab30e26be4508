#pragma once

#include <string>

// The dotted text of an IPv4 address, first (most significant) field first.
std::wstring FormatIPAddress(unsigned char f0, unsigned char f1, unsigned char f2,
                             unsigned char f3);
