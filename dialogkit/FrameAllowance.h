#pragma once

#include <QSize>

class QWidget;

// The room the window manager's frame takes around a window's client area. It is known only once
// the window has been mapped; until then allow for a subwindow's side borders and a title bar of
// twice the style's height, which holds the header bars of common desktops. The style sizes its
// title bar in the font of titleFontOf, or in the application's where that is null.
QSize FrameAllowance(const QWidget& window, const QWidget* titleFontOf);
