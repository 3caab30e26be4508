#pragma once

#include "dialogkit/DialogTemplate.h"
#include "dialogkit/DialogUnits.h"

#include <QFont>
#include <QSize>
#include <QString>

#include <vector>

class QLabel;

// How a dialog template is laid out in the desktop's font: the font and dialog units of a layout
// that fits a room on the screen, and the rectangle of each one-line label around its ink. The
// units keep what the controls of a width of their own need across: an icon its size, a label its
// text and the gap its template leaves before the next control.
class TemplateFit {
public:
    // An icon static shows the icon at its own size, as Windows' does, whatever its rectangle.
    static constexpr int IconSize = 32;

    struct Layout {
        QFont font;
        DialogUnits units;
    };

    // texts: what each control of the template shows now, in template order.
    TemplateFit(const DialogTemplate& dialog, std::vector<QString> texts);

    // The desktop's font where the dialog fits into room; else the largest size of it, a point at
    // a time, at which it does.
    Layout FitInto(QSize room) const;
    // A one-line label, placed at its rectangle in units, takes the width and height its ink
    // needs, as far as the controls beside and below it; other controls stay as they are.
    void FitLabel(QLabel& label, const ControlTemplate& control, const DialogUnits& units) const;

private:
    DialogUnits UnitsFor(const QFont& font) const;
    int Room(const QRect& rect, Qt::Orientation direction) const;

    const DialogTemplate& m_template;
    std::vector<QString> m_texts;
};
