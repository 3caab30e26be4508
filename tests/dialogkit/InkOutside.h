#pragma once

class QLabel;

// The pixels of the label's text drawn outside the label's rectangle: the ink, not the font's
// measures of it.
int InkOutside(const QLabel& label);
