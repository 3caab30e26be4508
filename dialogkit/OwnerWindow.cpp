/*
 * Picks the owner for a new window, the active modal dialog first, and later gives the activation
 * back to it.
 */
#include "dialogkit/OwnerWindow.h"

#include <QApplication>
#include <QWidget>

QWidget* OwnerWindow() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

void ReturnActivation(QWidget* owner) {
    if (owner && owner->isVisible())
        owner->activateWindow();
}
