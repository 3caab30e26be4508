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

    bool HasStyle(const QString& style) const { return styles.contains(style); }
};
