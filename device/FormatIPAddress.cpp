#include "device/FormatIPAddress.h"

#include <cwchar>

std::wstring FormatIPAddress(unsigned char f0, unsigned char f1, unsigned char f2,
                             unsigned char f3) {
    wchar_t text[16];
    std::swprintf(text, std::size(text), L"%u.%u.%u.%u", unsigned{f0}, unsigned{f1}, unsigned{f2},
                  unsigned{f3});
    return text;
}
