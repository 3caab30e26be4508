#pragma once

class QLabel;
class QRect;

// The pixels of the label's text drawn outside the label's rectangle: the ink, not the font's
// measures of it.
int InkOutside(const QLabel& label);
// The rectangle around every pixel of the label's text as it draws it unclipped, in the label's
// coordinates; empty when it draws none.
QRect InkBounds(const QLabel& label);
