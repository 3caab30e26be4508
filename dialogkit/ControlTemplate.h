#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

// One control of a dialog template; the rectangle is in dialog units.
struct ControlTemplate {
    int id = -1;
    QString kind;
    QString text;
    QRect rect;
    QStringList styles;
    // For a static: the id of the control it labels, which screen readers then call by its text.
    int buddy = -1;
    // The name screen readers give a control that has no label beside it.
    QString accessibleName;

    bool HasStyle(const QString& style) const { return styles.contains(style); }
};
