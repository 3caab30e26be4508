#include "DialogUnits.h"

#include <QFontMetrics>

#include <cmath>

namespace {

// The horizontal base unit of Windows' dialog font, "MS Shell Dlg" at 8 points at 96 DPI: 6
// pixels (by 13 down), measured the way Knowledge Base article 125681 gives. These are the figures
// behind the pixel sizes in Microsoft's Windows user-experience guidelines ("Layout"), where a
// push button of 50 × 14 dialog units is 75 × 23 pixels.
constexpr int WindowsDialogFontBaseWidth = 6;

int MulDiv(int value, int numerator, int denominator) {
    return static_cast<int>(std::lround(double(value) * numerator / denominator));
}

} // namespace

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    m_baseUnits = QSize((letters / 26 + 1) / 2, metrics.height());
}

QRect DialogUnits::ToPixels(const QRect& units) const {
    return QRect(MulDiv(units.x(), m_baseUnits.width(), 4),
                 MulDiv(units.y(), m_baseUnits.height(), 8),
                 MulDiv(units.width(), m_baseUnits.width(), 4),
                 MulDiv(units.height(), m_baseUnits.height(), 8));
}

int DialogUnits::FromWindowsPixels(int width) const {
    return MulDiv(width, m_baseUnits.width(), WindowsDialogFontBaseWidth);
}
