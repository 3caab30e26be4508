#include "DialogUnits.h"

#include <QFontMetrics>

#include <cmath>

namespace {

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
