#include "ui/FormatCount.h"

std::wstring FormatCount(int count) {
    return std::to_wstring(count);
}
