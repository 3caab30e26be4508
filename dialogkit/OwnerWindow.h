#pragma once

class QWidget;

// The window that a dialog or message box opened now belongs to: the dialog whose handler runs it,
// or else the active window, as a Windows dialog without an owner gets one. Null when there is
// neither. Being its transient child keeps the new window above it, also on Wayland.
QWidget* OwnerWindow();

// Hands the activation back to owner once a window of its own has closed, as a Windows modal
// window does when it ends. A window manager would do it; without one the keys would reach no
// window. An owner that is gone or no longer shown is left as it is.
void ReturnActivation(QWidget* owner);
