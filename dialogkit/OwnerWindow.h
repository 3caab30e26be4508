#pragma once

class QWidget;

// The window that a dialog or message box opened now belongs to: the dialog whose handler runs it,
// or else the active window, as a Windows dialog without an owner gets one. Null when there is
// neither. Being its transient child keeps the new window above it, also on Wayland.
QWidget* OwnerWindow();
