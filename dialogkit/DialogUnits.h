#pragma once

#include <QFont>
#include <QRect>
#include <QSizeF>

// Windows' dialog units in one font. A dialog unit is a quarter of the font's average character
// width across and an eighth of its height down, so a dialog keeps its proportions to its text in
// every font and at every DPI.
class DialogUnits {
public:
    DialogUnits() = default;
    explicit DialogUnits(const QFont& font);

    // The average width of the Latin letters, rounded, and the font's height, in pixels; across,
    // a widened unit may take a fraction of a pixel more.
    QSizeF BaseUnits() const { return {m_baseWidth, double(m_baseHeight)}; }
    // The same units, at least baseWidth pixels per four units across.
    DialogUnits Widened(double baseWidth) const;
    QRect ToPixels(const QRect& dialogUnits) const;
    // Windows gives some widths (a list's columns) in pixels of its own dialog font; this is the
    // same width in proportion to these units.
    int FromWindowsPixels(int width) const;

private:
    double m_baseWidth = 0;
    int m_baseHeight = 0;
};
