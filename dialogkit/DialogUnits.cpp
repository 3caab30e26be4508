#include "dialogkit/DialogUnits.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace {

// The horizontal base unit of Windows' dialog font, "MS Shell Dlg" at 8 points at 96 DPI: 6
// pixels (by 13 down), measured the way Knowledge Base article 125681 gives. These are the figures
// behind the pixel sizes in Microsoft's Windows user-experience guidelines ("Layout"), where a
// push button of 50 × 14 dialog units is 75 × 23 pixels.
constexpr int WindowsDialogFontBaseWidth = 6;

int Scale(int value, double numerator, double denominator) {
    return static_cast<int>(std::lround(value * numerator / denominator));
}

} // namespace

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The average rounded to whole pixels, as Windows does.
    const int averageWidth = (letters / 26 + 1) / 2;
    m_baseWidth = averageWidth;
    m_baseHeight = metrics.height();
}

DialogUnits DialogUnits::Widened(double baseWidth) const {
    DialogUnits widened = *this;
    widened.m_baseWidth = std::max(m_baseWidth, baseWidth);
    return widened;
}

QRect DialogUnits::ToPixels(const QRect& units) const {
    return QRect(Scale(units.x(), m_baseWidth, 4), Scale(units.y(), m_baseHeight, 8),
                 Scale(units.width(), m_baseWidth, 4), Scale(units.height(), m_baseHeight, 8));
}

int DialogUnits::FromWindowsPixels(int width) const {
    return Scale(width, m_baseWidth, WindowsDialogFontBaseWidth);
}
