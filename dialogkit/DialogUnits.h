#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

// Windows' dialog units in one font. A dialog unit is a quarter of the font's average character
// width across and an eighth of its height down, so a dialog keeps its proportions to its text in
// every font and at every DPI.
class DialogUnits {
public:
    DialogUnits() = default;
    explicit DialogUnits(const QFont& font);

    // The average width of the Latin letters, rounded, and the font's height, in pixels.
    QSize BaseUnits() const { return m_baseUnits; }
    QRect ToPixels(const QRect& dialogUnits) const;
    // Windows gives some widths (a list's columns) in pixels of its own dialog font; this is the
    // same width in proportion to this font.
    int FromWindowsPixels(int width) const;

private:
    QSize m_baseUnits;
};
