#pragma once

class QWidget;

// Moves a shown window, laid out anew at another size, as far as it must to lie within the
// available area of its screen with room for the window manager's frame; where it already does,
// it stays where it is.
void KeepOnScreen(QWidget& window);
